// skyrig-server --data DIR --port P: the online board (board_service.h); prints
// "skyrig-server listening on HOST:PORT" once it takes requests.
#include <cstdio>

#include "server/board_service.h"
#include "server/open_board_store.h"

// Exits with 2 for a bad command line, after printing the usage, and with 1 when the store or the
// port cannot be opened.
int main(int argc, char** argv) {
    std::string error;
    auto options = skyrig_server::parseServerOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "skyrig-server: %s\nusage: skyrig-server [--data DIR] [--port P] [--host H] [--threads N] "
                             "[--runs-per-minute N] [--requests-per-minute N]\n", error.c_str());
        return 2;
    }
    auto store = skyrig_server::openBoardStore(options->dataDir, options->db, error);
    if (!store) {
        std::fprintf(stderr, "skyrig-server: %s\n", error.c_str());
        return 1;
    }
    // Declared after the store, so it is destroyed first and its reference never dangles.
    skyrig_server::BoardService service(*store, *options);
    if (!service.bind(options->host, options->port)) {
        std::fprintf(stderr, "skyrig-server: cannot listen on %s:%d\n", options->host.c_str(), options->port);
        return 1;
    }
    // Prints service.port() and not the option, which may be 0. For a database only the word
    // PostgreSQL is shown, not its URL.
    std::printf("skyrig-server listening on %s:%d (skyrig %s, data %s)\n", options->host.c_str(), service.port(),
                skyrig_server::RunVerifier::gameVersion(), options->db.empty() ? options->dataDir.c_str() : "PostgreSQL");
    // Output to a pipe is buffered and serve() blocks, so without the flush a waiting parent
    // process might not see the line.
    std::fflush(stdout);
    service.serve();
    return 0;
}
