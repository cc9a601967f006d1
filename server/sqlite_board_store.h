#pragma once
// The board store in one SQLite file (a laptop's or a small deployment's). Write-ahead log with
// full syncs, so a commit is on the disk before it returns; one connection behind a lock (the
// server's writes are small and the replays, not the store, are what takes the time).
#include <memory>
#include <mutex>
#include <string>

#include "server/board_store.h"

struct sqlite3;

namespace skyrig_server {

class SqliteBoardStore final : public BoardStore {
public:
    // Opens (making it when new) the store at `path`; nullptr and `error` when it cannot.
    static std::unique_ptr<SqliteBoardStore> open(const std::string& path, std::string& error);
    ~SqliteBoardStore() override;

    PutPlayer putPlayer(const StoredPlayer& p) override;
    std::optional<StoredPlayer> player(const std::string& id) override;
    bool hasRun(const std::string& runId) override;
    AddRun addRun(const VerifiedRun& run) override;
    std::vector<BoardRow> top(const std::string& board, int n) override;
    std::optional<BoardRow> rankOf(const std::string& board, const std::string& player) override;
    std::vector<BoardRow> around(const std::string& board, const std::string& player, int each) override;
    std::int64_t runCount() override;

private:
    explicit SqliteBoardStore(sqlite3* db) : db_(db) {}
    std::optional<BoardRow> rankLocked(const std::string& board, const std::string& player);
    sqlite3* db_;
    std::mutex mutex_;
};

}  // namespace skyrig_server
