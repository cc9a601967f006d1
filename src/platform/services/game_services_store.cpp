/*
 * Holds scores, progress and the sign-in count in memory and writes each accepted change through
 * to an SQLite file. A submit method compares against its map, updates it and calls save with a
 * Change, which carries a kind and a key but no value; writeOne then fetches the value from the
 * map. Memory must therefore be updated before save is called. In the other direction, Database
 * gives the keeper load, clear and writeAll to fill, empty or rewrite the whole store.
 */
#include "platform/services/game_services_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

#include "platform/storage/sqlite_file.h"
#include "platform/storage/sqlite_keeper.h"

namespace engine {
namespace fs = std::filesystem;
using namespace sqlite_file;

namespace {

// The CHECK limits player to one row, with the id 1 that kSaveSignIns writes and load asks for.
constexpr const char* kCreateTables =
    "CREATE TABLE scores(leaderboard TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE achievements(achievement TEXT PRIMARY KEY NOT NULL, progress REAL NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE player(id INTEGER PRIMARY KEY CHECK(id = 1), sign_ins INTEGER NOT NULL);";

// The file keeps the greater value too, so a save can never lower what is stored.
constexpr const char* kSaveScore =
    "INSERT INTO scores(leaderboard, best) VALUES(?1, ?2) "
    "ON CONFLICT(leaderboard) DO UPDATE SET best = max(best, excluded.best)";
constexpr const char* kSaveProgress =
    "INSERT INTO achievements(achievement, progress) VALUES(?1, ?2) "
    "ON CONFLICT(achievement) DO UPDATE SET progress = max(progress, excluded.progress)";
// No max here, unlike the two above: the count in memory is the whole total and replaces the
// stored one.
constexpr const char* kSaveSignIns =
    "INSERT INTO player(id, sign_ins) VALUES(1, ?1) ON CONFLICT(id) DO UPDATE SET sign_ins = excluded.sign_ins";
// In this order: the indices are Change::Kind.
constexpr const char* kStatements[] = {kSaveScore, kSaveProgress, kSaveSignIns};

constexpr SqliteKeeper::Layout kLayout{.version = GameServicesStore::kSchemaVersion,
                                       .createTables = kCreateTables,
                                       .statements = kStatements,
                                       .logName = "game services",
                                       .whatIsKept = "scores and achievements",
                                       .freshStart = "starting afresh"};

// A NaN would pass through std::clamp unchanged, which is why submitProgress turns it away first.
double clampPercent(double percent) { return std::clamp(percent, 0.0, 100.0); }

}  // namespace

// One change to save: a leaderboard's best, an achievement's progress, or the sign-in count.
struct GameServicesStore::Change {
    enum class Kind : std::size_t { Score = 0, Progress = 1, SignIns = 2 };
    Kind kind;
    // A view, not a copy: the callers here point it at the map's own key, and leave it empty for
    // SignIns.
    std::string_view key;
};

// The store's side of its file: reading the three tables into memory and writing values into
// them. The keeper does the rest.
class GameServicesStore::Database final : public StoreContents {
public:
    Database(GameServicesStore& owner, const fs::path& file) : owner_(owner), keeper_(file, kLayout, *this) {}

    void start() { keeper_.start(); }
    bool writable() const { return keeper_.writable(); }
    std::uint64_t commits() const { return keeper_.commits(); }
    void save(const Change& change) {
        // The lambda holds the change by reference, so it is good only while this call runs.
        keeper_.save([&] { return writeOne(change); });
    }
    void flush() { keeper_.flush(); }

    int load(sqlite3* db, int& skipped) override;
    void clear() override;
    int writeAll() override;

private:
    int writeOne(const Change& change);

    GameServicesStore& owner_;
    SqliteKeeper keeper_;
};

void GameServicesStore::Database::clear() {
    owner_.scores_.clear();
    owner_.progress_.clear();
    owner_.signIns_ = 0;
}

// The first SQLite error ends the load and is returned, while a row with an unexpected type is
// only counted in skipped and the rest still load.
int GameServicesStore::Database::load(sqlite3* db, int& skipped) {
    auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
        sqlite3_finalize(stmt);
        // SQLITE_DONE is the normal end of stepping; turning it into SQLITE_OK leaves the callers
        // a single value to test.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    int rc = each("SELECT leaderboard, best FROM scores", [&](sqlite3_stmt* s) {
        // The types are asked for before the values, because SQLite converts on reading: a text
        // such as "abc" would come back as the integer 0.
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
            ++skipped;
            return;
        }
        owner_.scores_[columnText(s, 0)] = sqlite3_column_int64(s, 1);
    });
    if (rc != SQLITE_OK) return rc;
    rc = each("SELECT achievement, progress FROM achievements", [&](sqlite3_stmt* s) {
        const int type = sqlite3_column_type(s, 1);
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT || (type != SQLITE_FLOAT && type != SQLITE_INTEGER)) {
            ++skipped;
            return;
        }
        // Clamping here keeps the 0..100 rule for values from the file too: a stored 140 is held
        // as 100.
        owner_.progress_[columnText(s, 0)] = clampPercent(sqlite3_column_double(s, 1));
    });
    if (rc != SQLITE_OK) return rc;
    // Without a player row the callback never runs and signIns_ stays as it was.
    return each("SELECT sign_ins FROM player WHERE id = 1", [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) == SQLITE_INTEGER)
            owner_.signIns_ = std::max<sqlite3_int64>(0, sqlite3_column_int64(s, 0));
        else
            ++skipped;
    });
}

// Binds the current value from memory, so for a score or progress the key must already be in its
// map: the find result is used unchecked.
int GameServicesStore::Database::writeOne(const Change& change) {
    sqlite3_stmt* stmt = keeper_.statement(static_cast<std::size_t>(change.kind));
    const std::string_view key = change.key;
    switch (change.kind) {
        case Change::Kind::Score:
            // SQLITE_STATIC makes SQLite use the key's bytes in place, so they must stay alive
            // until the statement has been stepped. The explicit size means the view needs no
            // terminating zero.
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 2, owner_.scores_.find(key)->second);
            break;
        case Change::Kind::Progress:
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_double(stmt, 2, owner_.progress_.find(key)->second);
            break;
        case Change::Kind::SignIns: sqlite3_bind_int64(stmt, 1, owner_.signIns_); break;
    }
    return stepOnce(stmt);
}

// Stops at the first failure and returns its code. Repeating it is harmless, since each statement
// is an upsert that gives the same row again.
int GameServicesStore::Database::writeAll() {
    int rc = SQLITE_OK;
    for (const auto& [id, best] : owner_.scores_)
        if ((rc = writeOne({Change::Kind::Score, id})) != SQLITE_OK) return rc;
    for (const auto& [id, percent] : owner_.progress_)
        if ((rc = writeOne({Change::Kind::Progress, id})) != SQLITE_OK) return rc;
    // A count of 0 gets no row, which matches how load treats a missing one.
    if (owner_.signIns_ > 0) rc = writeOne({Change::Kind::SignIns, {}});
    return rc;
}

// ---------------------------------------------------------------------------------------------

GameServicesStore::GameServicesStore(const fs::path& file) : file_(file), db_(std::make_unique<Database>(*this, file)) {
    // Started only now, when db_ is set and the maps, declared before it, are ready to be filled.
    db_->start();
}

GameServicesStore::~GameServicesStore() {
    // Flushing in the destructor's body matters: the maps that writeOne and writeAll read still
    // exist here.
    if (db_) db_->flush();
}

bool GameServicesStore::savesToFile() const { return db_ && db_->writable(); }

std::uint64_t GameServicesStore::commitCount() const { return db_ ? db_->commits() : 0; }

void GameServicesStore::save(const Change& change) {
    if (db_) db_->save(change);
}

// With a best of 500, a score of 500 or 400 returns false and writes nothing, while 501 is kept. A
// first score is kept whatever its sign. True speaks of the value in memory, not of the write to
// the file.
bool GameServicesStore::submitScore(std::string_view leaderboardId, std::int64_t score) {
    auto it = scores_.find(leaderboardId);
    if (it != scores_.end() && it->second >= score) return false;
    if (it == scores_.end()) it = scores_.emplace(std::string(leaderboardId), score).first;
    it->second = score;
    save({Change::Kind::Score, it->first});
    return true;
}

std::optional<std::int64_t> GameServicesStore::bestScore(std::string_view leaderboardId) const {
    const auto it = scores_.find(leaderboardId);
    if (it == scores_.end()) return std::nullopt;
    return it->second;
}

bool GameServicesStore::submitProgress(std::string_view achievementId, double percent) {
    if (std::isnan(percent)) return false;
    // Clamping comes before the comparison, so 250 reported after 100 counts as an equal 100 and
    // is dropped without a write.
    percent = clampPercent(percent);
    auto it = progress_.find(achievementId);
    if (it != progress_.end() && it->second >= percent) return false;
    // A first report of 0 percent still adds an entry and returns true, although progress() gave 0
    // before it as well.
    if (it == progress_.end()) it = progress_.emplace(std::string(achievementId), percent).first;
    it->second = percent;
    save({Change::Kind::Progress, it->first});
    return true;
}

double GameServicesStore::progress(std::string_view achievementId) const {
    const auto it = progress_.find(achievementId);
    return it == progress_.end() ? 0.0 : it->second;
}

void GameServicesStore::recordSignIn() {
    // Counted before the save, because writeOne binds signIns_ itself.
    ++signIns_;
    save({Change::Kind::SignIns, {}});
}

}  // namespace engine
