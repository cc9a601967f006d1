#pragma once
// The board store in PostgreSQL (libpq), for a deployment where many verifier processes share
// one store. Every statement's values travel as parameters; a run's id is its primary key, so
// two verifiers that took the same run at once commit it once. One connection a process,
// behind a lock (a verifier spends its time replaying, not in the store).
#include <memory>
#include <mutex>
#include <string>

#include "server/board_store.h"

struct pg_conn;

namespace skyrig_server {

class PostgresBoardStore final : public BoardStore {
public:
    // Connects to `url` (postgresql://...) and makes the tables when missing.
    static std::unique_ptr<PostgresBoardStore> open(const std::string& url, std::string& error);
    ~PostgresBoardStore() override;

    PutPlayer putPlayer(const StoredPlayer& p) override;
    std::optional<StoredPlayer> player(const std::string& id) override;
    bool hasRun(const std::string& runId) override;
    AddRun addRun(const VerifiedRun& run) override;
    std::vector<BoardRow> top(const std::string& board, int n) override;
    std::optional<BoardRow> rankOf(const std::string& board, const std::string& player) override;
    std::vector<BoardRow> around(const std::string& board, const std::string& player, int each) override;
    std::int64_t runCount() override;

private:
    explicit PostgresBoardStore(pg_conn* db) : db_(db) {}
    std::optional<BoardRow> rankLocked(const std::string& board, const std::string& player);
    pg_conn* db_;
    std::mutex mutex_;
};

}  // namespace skyrig_server
