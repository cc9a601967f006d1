/*
 * Chooses the store by whether a database URL was given; a failure comes back as a null pointer
 * with the reason in `error`.
 */
#include "server/open_board_store.h"

#include <filesystem>

#include "server/postgres_board_store.h"
#include "server/sqlite_board_store.h"

namespace skyrig_server {

std::unique_ptr<BoardStore> openBoardStore(const std::string& dataDir, const std::string& dbUrl, std::string& error) {
    if (!dbUrl.empty()) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (dbUrl.rfind("postgresql://", 0) != 0 && dbUrl.rfind("postgres://", 0) != 0) {
            error = "--db takes a postgresql:// URL, not \"" + dbUrl + "\"";
            return nullptr;
        }
        return PostgresBoardStore::open(dbUrl, error);
    }
    std::error_code ec;
    // A folder that already exists leaves `ec` clear.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        error = "cannot make the data folder " + dataDir + ": " + ec.message();
        return nullptr;
    }
    return SqliteBoardStore::open(dataDir + "/board.sqlite", error);
}

}  // namespace skyrig_server
