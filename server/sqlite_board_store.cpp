/*
 * Keeps players, runs and best scores in SQLite, with ranks computed from the bests table when
 * asked for. Public calls take the one mutex for their whole length, so statements on the shared
 * connection do not interleave. The two writers, putPlayer and addRun, also open a Transaction,
 * and leaving before commit undoes their work. SQLite failures after opening surface as
 * std::runtime_error, while open turns them into a null result and a message.
 */
#include "server/sqlite_board_store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace skyrig_server {

namespace {

// Runs at every open, so each statement must tolerate what already exists. The (board, player) key
// is the conflict target raiseBest relies on, and the index matches the ORDER BY of top and
// around.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS runs (id TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players(id),
  course TEXT NOT NULL, score INTEGER NOT NULL, result_line TEXT NOT NULL,
  received INTEGER NOT NULL DEFAULT (strftime('%s','now')));
CREATE TABLE IF NOT EXISTS bests (board TEXT NOT NULL, player TEXT NOT NULL REFERENCES players(id),
  score INTEGER NOT NULL, PRIMARY KEY (board, player));
CREATE INDEX IF NOT EXISTS bests_by_score ON bests (board, score DESC, player);
)";

// A prepared statement that finalizes itself; every value reaches SQLite as a bound parameter,
// never as text of the statement.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // When preparing fails, s_ stays null and the throw leaves nothing to finalize.
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may die before step().
        // Parameters count from 1, while the columns read by text() and integer() count from 0.
        sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    // True means a row is ready to read, false that the statement has finished; anything else
    // throws.
    bool step() {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(sqlite3_db_handle(s_)));
    }
    std::string text(int i) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
        // A NULL column becomes an empty string. The length is asked for after the text, since
        // fetching the text may convert the value.
        return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s_, i))) : std::string();
    }
    std::int64_t integer(int i) const { return sqlite3_column_int64(s_, i); }

private:
    sqlite3_stmt* s_ = nullptr;
};

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before being freed and thrown.
        std::string m = message ? message : "failed";
        sqlite3_free(message);
        throw std::runtime_error("store: " + m);
    }
}

// Rolls back unless committed, so a throw mid-way leaves nothing half written.
class Transaction {
public:
    // IMMEDIATE takes the write lock up front, so what a method reads inside the transaction
    // cannot be changed by another connection before it writes.
    explicit Transaction(sqlite3* db) : db_(db) { exec(db_, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        exec(db_, "COMMIT");
        // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

// Inserts the first score or keeps the higher one: with 500 stored, a 300 leaves 500 and a 700
// replaces it. Called inside addRun's transaction.
void raiseBest(sqlite3* db, const std::string& board, const std::string& player, std::int64_t score) {
    Statement(db,
              "INSERT INTO bests (board, player, score) VALUES (?1, ?2, ?3) "
              "ON CONFLICT (board, player) DO UPDATE SET score = max(score, excluded.score)")
        .bind(1, board)
        .bind(2, player)
        .bind(3, score)
        .step();
}

}  // namespace

std::unique_ptr<SqliteBoardStore> SqliteBoardStore::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // A failed open can still hand back a handle, which must be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // A lock held by another connection is waited for up to 5 seconds before a call fails as busy.
    sqlite3_busy_timeout(db, 5000);
    try {
        // Foreign key checks are a per-connection setting in SQLite, so they are switched on at
        // every open.
        exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
        exec(db, kSchema);
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteBoardStore>(new SqliteBoardStore(db));
}

SqliteBoardStore::~SqliteBoardStore() { sqlite3_close(db_); }

PutPlayer SqliteBoardStore::putPlayer(const StoredPlayer& p) {
    std::lock_guard lock(mutex_);
    // Declared after the lock and before the statements: destruction runs in reverse, so
    // statements are finalized first, then any rollback runs, and the mutex is released last.
    Transaction t(db_);
    Statement find(db_, "SELECT secret_hash FROM players WHERE id = ?1");
    find.bind(1, p.id);
    if (find.step()) {
        // Returning without commit rolls back, leaving the stored name and hash as they were.
        if (find.text(0) != p.secretHash) return PutPlayer::SecretDiffers;
        Statement(db_, "UPDATE players SET name = ?2 WHERE id = ?1").bind(1, p.id).bind(2, p.name).step();
        t.commit();
        return PutPlayer::Renamed;
    }
    Statement(db_, "INSERT INTO players (id, secret_hash, name) VALUES (?1, ?2, ?3)")
        .bind(1, p.id)
        .bind(2, p.secretHash)
        .bind(3, p.name)
        .step();
    t.commit();
    return PutPlayer::Made;
}

std::optional<StoredPlayer> SqliteBoardStore::player(const std::string& id) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT secret_hash, name FROM players WHERE id = ?1");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return StoredPlayer{id, s.text(0), s.text(1)};
}

bool SqliteBoardStore::hasRun(const std::string& runId) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT 1 FROM runs WHERE id = ?1");
    s.bind(1, runId);
    return s.step();
}

// Records a run at most once and raises the bests in the same transaction, so a run and its effect
// on the boards appear together. The run's player must already be stored, or the foreign key makes
// the insert throw.
AddRun SqliteBoardStore::addRun(const VerifiedRun& run) {
    std::lock_guard lock(mutex_);
    Transaction t(db_);
    Statement insert(db_,
                     "INSERT INTO runs (id, player, course, score, result_line) VALUES (?1, ?2, ?3, ?4, ?5) "
                     "ON CONFLICT (id) DO NOTHING");
    insert.bind(1, run.id).bind(2, run.player).bind(3, run.course).bind(4, run.score).bind(5, run.resultLine).step();
    // DO NOTHING on a known id changes zero rows, so a repeated run returns before touching any
    // board.
    if (sqlite3_changes(db_) == 0) return AddRun::AlreadyThere;
    raiseBest(db_, "all", run.player, run.score);
    if (!run.dailyBoard.empty()) raiseBest(db_, run.dailyBoard, run.player, run.score);
    t.commit();
    return AddRun::Added;
}

// Rank is one more than the number of strictly higher scores, so ties share it: 900, 700, 700, 500
// rank 1, 2, 2, 4. Player id settles the order within a tie.
std::vector<BoardRow> SqliteBoardStore::top(const std::string& board, int n) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "SELECT b.player, p.name, b.score, "
                "(SELECT count(*) FROM bests o WHERE o.board = b.board AND o.score > b.score) + 1 "
                "FROM bests b JOIN players p ON p.id = b.player WHERE b.board = ?1 "
                "ORDER BY b.score DESC, b.player LIMIT ?2");
    s.bind(1, board).bind(2, static_cast<std::int64_t>(n));
    std::vector<BoardRow> rows;
    while (s.step()) rows.push_back({static_cast<int>(s.integer(3)), s.text(0), s.text(1), s.integer(2)});
    return rows;
}

// The caller must hold mutex_, which is not recursive; around uses this instead of rankOf because
// it already has the lock.
std::optional<BoardRow> SqliteBoardStore::rankLocked(const std::string& board, const std::string& player) {
    Statement s(db_,
                "SELECT p.name, b.score, "
                "(SELECT count(*) FROM bests o WHERE o.board = b.board AND o.score > b.score) + 1 "
                "FROM bests b JOIN players p ON p.id = b.player WHERE b.board = ?1 AND b.player = ?2");
    s.bind(1, board).bind(2, player);
    if (!s.step()) return std::nullopt;
    return BoardRow{static_cast<int>(s.integer(2)), player, s.text(0), s.integer(1)};
}

std::optional<BoardRow> SqliteBoardStore::rankOf(const std::string& board, const std::string& player) {
    std::lock_guard lock(mutex_);
    return rankLocked(board, player);
}

std::vector<BoardRow> SqliteBoardStore::around(const std::string& board, const std::string& player, int each) {
    std::lock_guard lock(mutex_);
    std::vector<BoardRow> rows;
    auto me = rankLocked(board, player);
    if (!me) return rows;
    // The board in its order (score, then id) from `each` rows above the player to `each` below.
    Statement position(db_,
                       "SELECT count(*) FROM bests WHERE board = ?1 AND (score > ?2 OR (score = ?2 AND player < ?3))");
    // Counts the rows ahead of the player, giving a zero-based place. Unlike the rank, it differs
    // between tied players, which OFFSET needs.
    position.bind(1, board).bind(2, me->score).bind(3, player);
    position.step();
    const std::int64_t index = position.integer(0);
    const std::int64_t from = index > each ? index - each : 0;
    Statement s(db_,
                "SELECT b.player, p.name, b.score, "
                "(SELECT count(*) FROM bests o WHERE o.board = b.board AND o.score > b.score) + 1 "
                "FROM bests b JOIN players p ON p.id = b.player WHERE b.board = ?1 "
                "ORDER BY b.score DESC, b.player LIMIT ?2 OFFSET ?3");
    // The limit covers the rows above, the player and `each` below. With each = 2, index 5 gives
    // offset 3 and limit 5; index 1 gives offset 0 and limit 4, the top cutting the window short.
    s.bind(1, board).bind(2, static_cast<std::int64_t>(index - from + each + 1)).bind(3, from);
    while (s.step()) rows.push_back({static_cast<int>(s.integer(3)), s.text(0), s.text(1), s.integer(2)});
    return rows;
}

std::int64_t SqliteBoardStore::runCount() {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT count(*) FROM runs");
    // A count without GROUP BY yields one row even for an empty table, so the result can be read
    // unchecked.
    s.step();
    return s.integer(0);
}

}  // namespace skyrig_server
