#include "platform/services/game_services_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <set>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_file.h"

namespace engine {
namespace fs = std::filesystem;
using namespace sqlite_file;

namespace {

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE scores(leaderboard TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE achievements(achievement TEXT PRIMARY KEY NOT NULL, progress REAL NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE player(id INTEGER PRIMARY KEY CHECK(id = 1), sign_ins INTEGER NOT NULL);"
    "PRAGMA user_version=1;"
    "COMMIT;";
static_assert(GameServicesStore::kSchemaVersion == 1, "update kCreateSchema with the layout version");

// The file keeps the greater value too, so a save can never lower what is stored.
constexpr const char* kSaveScore =
    "INSERT INTO scores(leaderboard, best) VALUES(?1, ?2) "
    "ON CONFLICT(leaderboard) DO UPDATE SET best = max(best, excluded.best)";
constexpr const char* kSaveProgress =
    "INSERT INTO achievements(achievement, progress) VALUES(?1, ?2) "
    "ON CONFLICT(achievement) DO UPDATE SET progress = max(progress, excluded.progress)";
constexpr const char* kSaveSignIns =
    "INSERT INTO player(id, sign_ins) VALUES(1, ?1) ON CONFLICT(id) DO UPDATE SET sign_ins = excluded.sign_ins";

constexpr int kBusyTimeoutMs = 250;

double clampPercent(double percent) { return std::clamp(percent, 0.0, 100.0); }

}  // namespace

// One change to save: a leaderboard's best, an achievement's progress, or the sign-in count.
struct GameServicesStore::Change {
    enum class Kind { Score, Progress, SignIns };
    Kind kind;
    std::string_view key;
};

// The SQLite side of the store: opening (and setting aside a damaged file), loading, saving.
class GameServicesStore::Database {
public:
    explicit Database(GameServicesStore& owner) : owner_(owner) {}
    ~Database() { close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void start();
    bool writable() const { return saveScore_ != nullptr; }
    std::uint64_t commits() const { return commits_; }
    void save(const Change& change);

private:
    enum class Outcome { Ready, Damaged, CannotWrite, Newer };

    const fs::path& file() const { return owner_.file_; }
    Outcome tryOpen(std::string& reason);
    int load();
    void clearValues();
    void setAsideAndRestart(const std::string& reason);
    void goInMemory(const std::string& reason);
    int writeOne(const Change& change);
    int writeAll();
    int step(sqlite3_stmt* stmt);
    void reportWriteFailure(int rc);
    std::string describe(int rc) const;
    void close();

    GameServicesStore& owner_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* saveScore_ = nullptr;
    sqlite3_stmt* saveProgress_ = nullptr;
    sqlite3_stmt* saveSignIns_ = nullptr;
    std::uint64_t commits_ = 0;
    bool behind_ = false;            // the file misses changes held in memory
    std::set<int> loggedFailures_;  // primary SQLite result codes already logged
};

void GameServicesStore::Database::close() {
    for (sqlite3_stmt** s : {&saveScore_, &saveProgress_, &saveSignIns_}) {
        if (*s) sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string GameServicesStore::Database::describe(int rc) const {
    std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    text += concat(" (code ", rc);
    if (db_) {
        if (int err = sqlite3_system_errno(db_); err != 0) text += concat(", ", std::strerror(err));
    }
    return text + ")";
}

void GameServicesStore::Database::clearValues() {
    owner_.scores_.clear();
    owner_.progress_.clear();
    owner_.signIns_ = 0;
}

GameServicesStore::Database::Outcome GameServicesStore::Database::tryOpen(std::string& reason) {
    auto fail = [&](int rc) {
        reason = describe(rc);
        close();
        return isDamage(rc) ? Outcome::Damaged : Outcome::CannotWrite;
    };
    auto damaged = [&](std::string why) {
        reason = std::move(why);
        close();
        clearValues();
        return Outcome::Damaged;
    };

    int rc = sqlite3_open_v2(file().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Look before changing anything: a file that is not ours is set aside exactly as it was.
    std::string text;
    if ((rc = queryText(db_, "PRAGMA quick_check", text)) != SQLITE_OK) return fail(rc);
    if (text != "ok") return damaged("integrity check: " + text);

    if ((rc = queryText(db_, "PRAGMA user_version", text)) != SQLITE_OK) return fail(rc);
    const int version = std::atoi(text.c_str());
    if (version == 0) {
        if ((rc = queryText(db_, "SELECT count(*) FROM sqlite_schema", text)) != SQLITE_OK) return fail(rc);
        if (text != "0") return damaged("an SQLite file of something else");
    } else if ((rc = load()) != SQLITE_OK) {
        if (isDamage(rc) || (rc & 0xff) == SQLITE_ERROR) return damaged("unexpected layout: " + describe(rc));
        clearValues();
        return fail(rc);
    }
    if (version > kSchemaVersion) {
        reason = concat("written by a newer version of the game (layout ", version, ")");
        close();
        return Outcome::Newer;
    }

    if ((rc = queryText(db_, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return fail(rc);
    if (text != "wal")
        logWarning(concat("game services: ", file().string(), " keeps journal mode ", text, " instead of wal"));
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    // On failure, closing the connection rolls the half-done transaction back.
    if (version == 0 && (rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        close();
        return Outcome::CannotWrite;
    }
    for (auto [sql, stmt] : {std::pair{kSaveScore, &saveScore_}, std::pair{kSaveProgress, &saveProgress_},
                             std::pair{kSaveSignIns, &saveSignIns_}}) {
        if ((rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)) != SQLITE_OK)
            return fail(rc);
    }
    return Outcome::Ready;
}

int GameServicesStore::Database::load() {
    int skipped = 0;
    auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    int rc = each("SELECT leaderboard, best FROM scores", [&](sqlite3_stmt* s) {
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
        owner_.progress_[columnText(s, 0)] = clampPercent(sqlite3_column_double(s, 1));
    });
    if (rc != SQLITE_OK) return rc;
    rc = each("SELECT sign_ins FROM player WHERE id = 1", [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) == SQLITE_INTEGER)
            owner_.signIns_ = std::max<sqlite3_int64>(0, sqlite3_column_int64(s, 0));
        else
            ++skipped;
    });
    if (rc != SQLITE_OK) return rc;
    if (skipped > 0) logWarning(concat("game services: skipped ", skipped, " unreadable entries in ", file().string()));
    return SQLITE_OK;
}

void GameServicesStore::Database::start() {
    std::error_code ec;
    const fs::file_status status = fs::status(file(), ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        setAsideAndRestart("not a regular file");
        return;
    }
    if (const std::string bad = notAnSqliteFile(file()); !bad.empty()) {
        setAsideAndRestart(bad);
        return;
    }
    std::string reason;
    switch (tryOpen(reason)) {
        case Outcome::Ready: return;
        case Outcome::Damaged: setAsideAndRestart(reason); return;
        case Outcome::Newer:
            logError(concat("game services: ", file().string(), " was ", reason,
                            "; this run reads it but keeps changes in memory only"));
            return;
        case Outcome::CannotWrite: goInMemory(reason); return;
    }
}

void GameServicesStore::Database::goInMemory(const std::string& reason) {
    close();
    logError(concat("game services: cannot save to ", file().string(), ": ", reason,
                    "; this run keeps scores and achievements in memory only"));
}

void GameServicesStore::Database::setAsideAndRestart(const std::string& reason) {
    close();
    clearValues();
    const fs::path aside = asideName(file());
    std::error_code ec;
    fs::rename(file(), aside, ec);
    if (ec) {
        logError(concat("game services: ", file().string(), " is damaged (", reason, ") and could not be set aside (",
                        ec.message(), "); this run keeps scores and achievements in memory only"));
        return;
    }
    for (std::string_view side : {"-wal", "-shm", "-journal"}) {
        const fs::path from = withSuffix(file(), side);
        if (!existsNoFollow(from)) continue;
        std::error_code sideEc;
        fs::rename(from, withSuffix(aside, side), sideEc);
        if (sideEc) fs::remove(from, sideEc);  // a stale journal must never meet the fresh file
    }
    logError(concat("game services: ", file().string(), " is damaged (", reason, "); set it aside as ",
                    aside.string(), "; starting afresh"));
    std::string again;
    if (tryOpen(again) != Outcome::Ready) {
        clearValues();
        goInMemory(again);
    }
}

int GameServicesStore::Database::step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int GameServicesStore::Database::writeOne(const Change& change) {
    const std::string key(change.key);
    switch (change.kind) {
        case Change::Kind::Score:
            sqlite3_bind_text(saveScore_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int64(saveScore_, 2, owner_.scores_.find(change.key)->second);
            return step(saveScore_);
        case Change::Kind::Progress:
            sqlite3_bind_text(saveProgress_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_double(saveProgress_, 2, owner_.progress_.find(change.key)->second);
            return step(saveProgress_);
        case Change::Kind::SignIns:
            sqlite3_bind_int64(saveSignIns_, 1, owner_.signIns_);
            return step(saveSignIns_);
    }
    return SQLITE_MISUSE;
}

// Everything held in memory, in one transaction: after a failure the file may miss any of it.
int GameServicesStore::Database::writeAll() {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (const auto& [id, best] : owner_.scores_)
        if ((rc = writeOne({Change::Kind::Score, id})) != SQLITE_OK) break;
    if (rc == SQLITE_OK)
        for (const auto& [id, percent] : owner_.progress_)
            if ((rc = writeOne({Change::Kind::Progress, id})) != SQLITE_OK) break;
    if (rc == SQLITE_OK && owner_.signIns_ > 0) rc = writeOne({Change::Kind::SignIns, {}});
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

void GameServicesStore::Database::reportWriteFailure(int rc) {
    if (loggedFailures_.insert(rc & 0xff).second)
        logError(concat("game services: cannot save to ", file().string(), ": ", describe(rc),
                        "; the game goes on with scores and achievements in memory"));
}

void GameServicesStore::Database::save(const Change& change) {
    if (!writable()) return;
    int rc = behind_ ? writeAll() : writeOne(change);
    if (isDamage(rc)) {
        // The file went bad under us: set it aside and save everything held afresh.
        const std::string reason = describe(rc);
        auto scores = owner_.scores_;
        auto progress = owner_.progress_;
        const auto signIns = owner_.signIns_;
        setAsideAndRestart(reason);
        owner_.scores_ = std::move(scores);
        owner_.progress_ = std::move(progress);
        owner_.signIns_ = signIns;
        if (!writable()) return;
        rc = writeAll();
    }
    if (rc != SQLITE_OK) {
        behind_ = true;
        reportWriteFailure(rc);
        return;
    }
    ++commits_;
    behind_ = false;
    if (!loggedFailures_.empty()) {
        loggedFailures_.clear();
        log(concat("game services: saving to ", file().string(), " works again"));
    }
}

// ---------------------------------------------------------------------------------------------

GameServicesStore::GameServicesStore(const fs::path& file) : file_(file), db_(std::make_unique<Database>(*this)) {
    try {
        db_->start();
    } catch (const std::exception& e) {  // out of memory or a filesystem error: go on in memory
        logError(concat("game services: cannot open ", file.string(), ": ", e.what(),
                        "; this run keeps scores and achievements in memory only"));
        db_.reset();
    }
}

GameServicesStore::~GameServicesStore() = default;

bool GameServicesStore::savesToFile() const { return db_ && db_->writable(); }

std::uint64_t GameServicesStore::commitCount() const { return db_ ? db_->commits() : 0; }

void GameServicesStore::save(const Change& change) {
    if (db_) db_->save(change);
}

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
    percent = clampPercent(percent);
    auto it = progress_.find(achievementId);
    if (it != progress_.end() && it->second >= percent) return false;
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
    ++signIns_;
    save({Change::Kind::SignIns, {}});
}

}  // namespace engine
