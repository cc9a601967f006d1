#pragma once
// The store a server was told to use: PostgreSQL when --db names a postgresql:// (or
// postgres://) URL, else the SQLite file board.sqlite in the data folder (made when missing).
#include <memory>
#include <string>

#include "server/board_store.h"

namespace skyrig_server {

std::unique_ptr<BoardStore> openBoardStore(const std::string& dataDir, const std::string& dbUrl, std::string& error);

}  // namespace skyrig_server
