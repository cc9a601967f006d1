#pragma once
// The board server's HTTP face (cpp-httplib): JSON in and out, every error a JSON object
// {"error": "..."} that says what was wrong, CORS for the browser build's fetch.
//
//   POST /v1/players          {"id", "secret", "name"}: makes the player, or renames them
//   POST /v1/runs             a run file as the body (at most 256 KB), headers X-Skyrig-Player
//                             and X-Skyrig-Secret; answered once the run is committed
//   GET  /v1/boards/all       ?top=N&player=ID: the top rows, the player's rank and neighbours
//   GET  /v1/boards/daily/YYYY-MM-DD   the same for a day's course
//   GET  /v1/health           the version it plays and how many runs it keeps
#include <memory>

#include <httplib.h>

#include "server/board_store.h"
#include "server/rate_limits.h"
#include "server/run_verifier.h"
#include "server/server_options.h"

namespace skyrig_server {

class BoardService {
public:
    BoardService(BoardStore& store, const ServerOptions& options);
    // Binds and serves until stop(); false when the address cannot be bound.
    bool bind(const std::string& host, int port);
    int port() const { return port_; }
    void serve();
    void stop();

private:
    void routes();
    void postPlayer(const httplib::Request& req, httplib::Response& res);
    void postRun(const httplib::Request& req, httplib::Response& res);
    void getBoard(const std::string& board, const httplib::Request& req, httplib::Response& res);
    bool allowed(const httplib::Request& req, httplib::Response& res);

    BoardStore& store_;
    ServerOptions options_;
    RunVerifier verifier_;
    RateLimit perAddress_;
    RateLimit perPlayer_;
    httplib::Server http_;
    int port_ = 0;
};

}  // namespace skyrig_server
