#pragma once
// skyrig-server's command line: --data DIR (the SQLite store's folder, made when missing),
// --db postgresql://... (PostgreSQL instead), --port P (0: any free port, printed), --host H (127.0.0.1 unless told), --threads N (request
// threads), --runs-per-minute N (a player's), --requests-per-minute N (an address's).
#include <optional>
#include <string>
#include <vector>

namespace skyrig_server {

struct ServerOptions {
    std::string dataDir = "server-data";
    std::string db;  // a postgresql:// URL, or "" for SQLite in dataDir
    std::string host = "127.0.0.1";
    int port = 8787;
    int threads = 8;
    int runsPerMinute = 30;
    int requestsPerMinute = 600;
};

// nullopt and `error` when the line is not one the server takes.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace skyrig_server
