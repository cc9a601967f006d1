/*
 * Implements the board store over one libpq connection. Each public method takes the mutex for its
 * whole length, because a connection can serve only one thread at a time. Result wraps a statement
 * and Transaction wraps a group of them; a failed statement throws, and the unwinding rolls back
 * whatever was not committed. Only best scores are stored per board: ranks are counted when read,
 * so a new score needs no other row changed.
 */
#include "server/postgres_board_store.h"

#include <libpq-fe.h>

#include <stdexcept>
#include <vector>

namespace skyrig_server {

namespace {

// Every statement may run again on a database that has the tables. The references mean a player
// must exist before a run or a best of theirs.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS runs (id TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players(id),
  course TEXT NOT NULL, score BIGINT NOT NULL, result_line TEXT NOT NULL, received TIMESTAMPTZ NOT NULL DEFAULT now());
CREATE TABLE IF NOT EXISTS bests (board TEXT NOT NULL, player TEXT NOT NULL REFERENCES players(id),
  score BIGINT NOT NULL, PRIMARY KEY (board, player));
CREATE INDEX IF NOT EXISTS bests_by_score ON bests (board, score DESC, player);
)";

// A statement's result, cleared when it goes; a failed statement throws with the server's words.
class Result {
public:
    // Runs one statement with its parameters sent as text, leaving the server to infer their
    // types. The pointers in `values` borrow from `params`, which outlives the call.
    Result(pg_conn* db, const char* sql, const std::vector<std::string>& params) {
        std::vector<const char*> values;
        for (const std::string& p : params) values.push_back(p.c_str());
        r_ = PQexecParams(db, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        const ExecStatusType s = PQresultStatus(r_);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            std::string message = PQerrorMessage(db);
            // The destructor does not run when a constructor throws, so the result is released
            // here.
            PQclear(r_);
            throw std::runtime_error("store: " + message);
        }
    }
    ~Result() { PQclear(r_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    int rows() const { return PQntuples(r_); }
    std::string text(int row, int col) const { return PQgetvalue(r_, row, col); }
    std::int64_t integer(int row, int col) const { return std::stoll(PQgetvalue(r_, row, col)); }
    // Rows the statement touched. libpq gives an empty string for commands that have no such
    // count, which reads as 0.
    std::int64_t changed() const {
        const char* n = PQcmdTuples(r_);
        return *n ? std::stoll(n) : 0;
    }

private:
    PGresult* r_ = nullptr;
};

// Opens a transaction and rolls it back on destruction unless commit() succeeded, so an early
// return or an exception leaves nothing half written.
class Transaction {
public:
    explicit Transaction(pg_conn* db) : db_(db) { Result(db_, "BEGIN", {}); }
    ~Transaction() {
        // Uses plain PQexec because Result can throw, and a throw from a destructor would end the
        // process.
        if (!done_) PQclear(PQexec(db_, "ROLLBACK"));
    }
    void commit() {
        Result(db_, "COMMIT", {});
        done_ = true;
    }

private:
    pg_conn* db_;
    bool done_ = false;
};

// Equal scores share a rank and the next one skips: 900, 700, 700, 500 rank 1, 2, 2, 4. Ordering
// ties by player id gives every row a fixed position, which around() relies on.
const char* kRowsWithRanks =
    "SELECT b.player, p.name, b.score, "
    "(SELECT count(*) FROM bests o WHERE o.board = b.board AND o.score > b.score) + 1 "
    "FROM bests b JOIN players p ON p.id = b.player WHERE b.board = $1 "
    "ORDER BY b.score DESC, b.player LIMIT $2 OFFSET $3";

// The column numbers follow the SELECT list of kRowsWithRanks: player, name, score, rank.
std::vector<BoardRow> rowsOf(const Result& r) {
    std::vector<BoardRow> rows;
    for (int i = 0; i < r.rows(); ++i)
        rows.push_back({static_cast<int>(r.integer(i, 3)), r.text(i, 0), r.text(i, 1), r.integer(i, 2)});
    return rows;
}

// Never lowers a best: with 700 stored, 500 leaves 700 and 900 replaces it. Call it inside the
// transaction that adds the run.
void raiseBest(pg_conn* db, const std::string& board, const std::string& player, std::int64_t score) {
    Result(db,
           "INSERT INTO bests (board, player, score) VALUES ($1, $2, $3) "
           "ON CONFLICT (board, player) DO UPDATE SET score = GREATEST(bests.score, excluded.score)",
           {board, player, std::to_string(score)});
}

}  // namespace

std::unique_ptr<PostgresBoardStore> PostgresBoardStore::open(const std::string& url, std::string& error) {
    pg_conn* db = PQconnectdb(url.c_str());
    // libpq returns a connection object even when connecting fails; it holds the message and still
    // has to be finished.
    if (PQstatus(db) != CONNECTION_OK) {
        error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(db);
        PQfinish(db);
        return nullptr;
    }
    PQclear(PQexec(db, "SET client_min_messages = warning"));
    // Several verifiers starting at once make the tables once: the first takes the lock.
    PGresult* r = PQexec(db, (std::string("BEGIN; SELECT pg_advisory_xact_lock(20270105);") + kSchema + "COMMIT;").c_str());
    // PQexec runs the whole string but returns only the last result, or the first failure, so one
    // test covers all the statements. The lock goes with the transaction's end.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (!ok) {
        error = std::string("cannot make the tables: ") + PQerrorMessage(db);
        PQfinish(db);
        return nullptr;
    }
    return std::unique_ptr<PostgresBoardStore>(new PostgresBoardStore(db));
}

PostgresBoardStore::~PostgresBoardStore() { PQfinish(db_); }

PutPlayer PostgresBoardStore::putPlayer(const StoredPlayer& p) {
    std::lock_guard lock(mutex_);
    Transaction t(db_);
    // The insert does nothing when the id exists, so its row count tells a new player from a known
    // one without a separate lookup.
    Result made(db_, "INSERT INTO players (id, secret_hash, name) VALUES ($1, $2, $3) ON CONFLICT (id) DO NOTHING",
                {p.id, p.secretHash, p.name});
    if (made.changed() == 1) {
        t.commit();
        return PutPlayer::Made;
    }
    Result renamed(db_, "UPDATE players SET name = $3 WHERE id = $1 AND secret_hash = $2", {p.id, p.secretHash, p.name});
    // No row matched both id and hash. Returning without commit() rolls the transaction back.
    if (renamed.changed() == 0) return PutPlayer::SecretDiffers;
    t.commit();
    return PutPlayer::Renamed;
}

std::optional<StoredPlayer> PostgresBoardStore::player(const std::string& id) {
    std::lock_guard lock(mutex_);
    Result r(db_, "SELECT secret_hash, name FROM players WHERE id = $1", {id});
    if (r.rows() == 0) return std::nullopt;
    return StoredPlayer{id, r.text(0, 0), r.text(0, 1)};
}

bool PostgresBoardStore::hasRun(const std::string& runId) {
    std::lock_guard lock(mutex_);
    return Result(db_, "SELECT 1 FROM runs WHERE id = $1", {runId}).rows() > 0;
}

AddRun PostgresBoardStore::addRun(const VerifiedRun& run) {
    std::lock_guard lock(mutex_);
    Transaction t(db_);
    Result insert(db_,
                  "INSERT INTO runs (id, player, course, score, result_line) VALUES ($1, $2, $3, $4, $5) "
                  "ON CONFLICT (id) DO NOTHING",
                  {run.id, run.player, run.course, std::to_string(run.score), run.resultLine});
    // The run was already kept, so its score has been applied and the bests are left alone. If
    // another process is inserting the same id, the insert waits for that transaction to end
    // before it answers.
    if (insert.changed() == 0) return AddRun::AlreadyThere;
    raiseBest(db_, "all", run.player, run.score);
    if (!run.dailyBoard.empty()) raiseBest(db_, run.dailyBoard, run.player, run.score);
    t.commit();
    return AddRun::Added;
}

std::vector<BoardRow> PostgresBoardStore::top(const std::string& board, int n) {
    std::lock_guard lock(mutex_);
    return rowsOf(Result(db_, kRowsWithRanks, {board, std::to_string(n), "0"}));
}

// Expects the caller to hold the mutex. It exists because std::mutex is not recursive: around()
// would deadlock if it called rankOf().
std::optional<BoardRow> PostgresBoardStore::rankLocked(const std::string& board, const std::string& player) {
    Result r(db_,
             "SELECT p.name, b.score, "
             "(SELECT count(*) FROM bests o WHERE o.board = b.board AND o.score > b.score) + 1 "
             "FROM bests b JOIN players p ON p.id = b.player WHERE b.board = $1 AND b.player = $2",
             {board, player});
    if (r.rows() == 0) return std::nullopt;
    return BoardRow{static_cast<int>(r.integer(0, 2)), player, r.text(0, 0), r.integer(0, 1)};
}

std::optional<BoardRow> PostgresBoardStore::rankOf(const std::string& board, const std::string& player) {
    std::lock_guard lock(mutex_);
    return rankLocked(board, player);
}

std::vector<BoardRow> PostgresBoardStore::around(const std::string& board, const std::string& player, int each) {
    std::lock_guard lock(mutex_);
    auto me = rankLocked(board, player);
    if (!me) return {};
    // Counts the rows ahead of the player in the order kRowsWithRanks uses; the two must stay the
    // same. The rank would not do, since tied players share it.
    Result position(db_, "SELECT count(*) FROM bests WHERE board = $1 AND (score > $2 OR (score = $2 AND player < $3))",
                    {board, std::to_string(me->score), player});
    const std::int64_t index = position.integer(0, 0);
    // With `each` 2 and index 5, from is 3 and the limit 5, giving positions 3 to 7. At index 1,
    // from stops at 0 and the limit is 4, so the missing rows above are not made up below.
    const std::int64_t from = index > each ? index - each : 0;
    return rowsOf(Result(db_, kRowsWithRanks, {board, std::to_string(index - from + each + 1), std::to_string(from)}));
}

std::int64_t PostgresBoardStore::runCount() {
    std::lock_guard lock(mutex_);
    return Result(db_, "SELECT count(*) FROM runs", {}).integer(0, 0);
}

}  // namespace skyrig_server
