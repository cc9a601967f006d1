/*
 * Turns HTTP requests into calls on the store and the run verifier, and their results into JSON.
 * The constructor registers the routes; bind() must then succeed before serve(). Each route first
 * charges the caller's address through allowed(), and a refusal there has already written the
 * response. A run takes the longest path: headers, secret, player's limit, hash lookup, replay,
 * commit, ranks. Handlers run on several pool threads at once and share the store, the verifier
 * and both rate limits, so those have to stand concurrent calls.
 */
#include "server/board_service.h"

#include <nlohmann/json.hpp>

#include "server/board_requests.h"
#include "server/secret_hash.h"

namespace skyrig_server {

namespace {

using nlohmann::json;

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void fail(httplib::Response& res, int status, const std::string& error) { answer(res, status, json{{"error", error}}); }

json rowJson(const BoardRow& r) { return json{{"rank", r.rank}, {"player", r.player}, {"name", r.name}, {"score", r.score}}; }

// Starts from an explicit array, so a board with no rows goes out as [] and not as null.
json rowsJson(const std::vector<BoardRow>& rows) {
    json out = json::array();
    for (const BoardRow& r : rows) out.push_back(rowJson(r));
    return out;
}

const char* statusError(int status) {
    switch (status) {
    case 400: return "the request is malformed";
    case 404: return "no such endpoint";
    case 405: return "that method is not served here";
    case 408: return "the request took too long to arrive";
    // This text repeats kMaxRunBodyBytes in words; change the two together.
    case 413: return "the body is over 256 KB";
    case 414: return "the address is too long";
    default: return "the request was refused";
    }
}

}  // namespace

// Keeps a reference to the store, which must outlive the service, but its own copy of the options.
// The routes capture `this`, so the object has to stay where it was built.
BoardService::BoardService(BoardStore& store, const ServerOptions& options)
    : store_(store), options_(options), perAddress_(options.requestsPerMinute, std::chrono::minutes(1)),
      perPlayer_(options.runsPerMinute, std::chrono::minutes(1)) {
    routes();
}

void BoardService::routes() {
    const int threads = options_.threads;
    // httplib calls this when serving starts, after routes() has returned, so the count is
    // captured by value. The server takes ownership of the pool.
    http_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // One limit for the whole server, sized for run files, the largest bodies it takes.
    http_.set_payload_max_length(kMaxRunBodyBytes);
    // A client that sends its request slowly holds a thread: it gets a few seconds, no more.
    http_.set_read_timeout(5, 0);
    http_.set_write_timeout(5, 0);
    // An idle kept-alive connection also occupies a pool thread, hence the short wait.
    http_.set_keep_alive_timeout(5);
    // Set as a default so that error answers carry it too; without it a browser page could not
    // read why it was refused.
    http_.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    // httplib runs this for its own refusals and for error statuses set by the handlers. The test
    // for an empty body keeps the more precise message that fail() already wrote.
    http_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content(json{{"error", statusError(res.status)}}.dump(), "application/json");
    });
    // Reached when a handler lets an exception out, for example after a failed store statement.
    // The exception's own text is not sent to the client.
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        fail(res, 500, "the server failed to answer; nothing was kept");
    });
    // A preflight counts against the address too: it is a request like any other to flood with.
    http_.Options(R"(/v1/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        if (!allowed(req, res)) return;
        res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Content-Type, X-Skyrig-Player, X-Skyrig-Secret");
        res.set_header("Access-Control-Max-Age", "86400");
        res.status = 204;
    });
    http_.Get("/v1/health", [this](const httplib::Request& req, httplib::Response& res) {
        if (!allowed(req, res)) return;
        answer(res, 200, json{{"version", RunVerifier::gameVersion()}, {"runs", store_.runCount()}});
    });
    http_.Post("/v1/players", [this](const httplib::Request& req, httplib::Response& res) {
        if (allowed(req, res)) postPlayer(req, res);
    });
    http_.Post("/v1/runs", [this](const httplib::Request& req, httplib::Response& res) {
        if (allowed(req, res)) postRun(req, res);
    });
    http_.Get("/v1/boards/all", [this](const httplib::Request& req, httplib::Response& res) {
        if (allowed(req, res)) getBoard("all", req, res);
    });
    // The pattern takes anything without a slash as the day: /v1/boards/daily/2025-06-01 gives the
    // board "daily/2025-06-01". Judging the day is left to parseBoardQuery.
    http_.Get(R"(/v1/boards/daily/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        if (allowed(req, res)) getBoard("daily/" + req.matches[1].str(), req, res);
    });
}

// Returns false with the 429 already written, so a caller only has to return. The Retry-After of
// 60 seconds matches the one-minute window set in the constructor.
bool BoardService::allowed(const httplib::Request& req, httplib::Response& res) {
    if (perAddress_.take(req.remote_addr)) return true;
    res.set_header("Retry-After", "60");
    fail(res, 429, "this address is over its " + std::to_string(perAddress_.perWindow()) + " requests a minute");
    return false;
}

void BoardService::postPlayer(const httplib::Request& req, httplib::Response& res) {
    std::string error;
    auto p = parsePlayerRequest(req.body, error);
    if (!p) return fail(res, 400, error);
    // Only the secret's hash reaches the store. The store decides between making, renaming and
    // refusing in one call, so there is no gap between a lookup here and the write.
    switch (store_.putPlayer({p->id, sha256Hex(p->secret), p->name})) {
    case PutPlayer::Made: return answer(res, 201, json{{"id", p->id}, {"name", p->name}});
    case PutPlayer::Renamed: return answer(res, 200, json{{"id", p->id}, {"name", p->name}});
    case PutPlayer::SecretDiffers: return fail(res, 403, "that player id is taken and the secret is not its own");
    }
}

void BoardService::postRun(const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.get_header_value("X-Skyrig-Player");
    const std::string secret = req.get_header_value("X-Skyrig-Secret");
    std::string problem = playerIdProblem(id);
    if (problem.empty()) problem = secretProblem(secret);
    if (!problem.empty()) return fail(res, 400, problem + " (headers X-Skyrig-Player, X-Skyrig-Secret)");
    // An unknown id and a wrong secret get the same answer. The test for a missing player comes
    // first because secretHash can be read only when there is one.
    auto player = store_.player(id);
    if (!player || !sameDigest(player->secretHash, sha256Hex(secret)))
        return fail(res, 401, "unknown player or a secret that is not theirs");
    if (req.body.empty()) return fail(res, 400, "the body must be a run file");
    // Counted after the secret is checked, so requests with a wrong secret cannot use up another
    // player's runs. A file sent again still counts.
    if (!perPlayer_.take(id)) {
        res.set_header("Retry-After", "60");
        return fail(res, 429, "this player is over " + std::to_string(perPlayer_.perWindow()) + " runs a minute");
    }
    // A view of the request's body, not a copy; it is valid only while the request is.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(req.body.data()), req.body.size());
    // The id is taken from the raw bytes, so files that differ in a single byte are different
    // runs.
    const std::string runId = sha256Hex(bytes);
    // A run sent again (an answer lost on the way back) is acknowledged again, not played again.
    if (store_.hasRun(runId)) return answer(res, 200, json{{"run", runId}, {"kept", false}, {"already", true}});
    const Verdict v = verifier_.verify(bytes);
    switch (v.kind) {
    case Verdict::Kind::Refused: return fail(res, 422, v.error);
    // 409 sets this apart from a bad file: the run may be fine, but another version recorded it,
    // and "needs" tells the client which one is played here.
    case Verdict::Kind::OtherVersion: return answer(res, 409, json{{"error", v.error}, {"needs", v.needs}});
    case Verdict::Kind::Mismatch: return answer(res, 422, json{{"error", v.error}, {"replayed", v.resultLine}});
    case Verdict::Kind::Verified: break;
    }
    const VerifiedRun run{runId, id, v.course, dailyBoardOfCourse(v.course), v.score, v.resultLine};
    // Two identical requests can both pass hasRun() before either commits. addRun settles it: the
    // later one gets "kept" false and "already" true.
    const bool added = store_.addRun(run) == AddRun::Added;
    json body{{"run", runId}, {"kept", added}, {"already", !added}, {"score", v.score}, {"line", v.resultLine}};
    // The rank belongs to the player's best score, not to this run: a run of 500 after a best of
    // 700 reports the rank of 700.
    if (auto rank = store_.rankOf("all", id)) body["rank"] = rank->rank;
    if (!run.dailyBoard.empty())
        if (auto rank = store_.rankOf(run.dailyBoard, id)) body["dailyRank"] = rank->rank;
    answer(res, 200, body);
}

void BoardService::getBoard(const std::string& board, const httplib::Request& req, httplib::Response& res) {
    std::string error;
    auto q = parseBoardQuery(board, req.get_param_value("top"), req.get_param_value("player"), error);
    if (!q) return fail(res, 400, error);
    json body{{"board", q->board}, {"top", rowsJson(store_.top(q->board, q->top))}};
    if (!q->player.empty()) {
        auto me = store_.rankOf(q->board, q->player);
        // A player with no score on this board is not an error: "player" is then null. The 2 asks
        // for up to two rows on each side, so five at most with the player's own.
        body["player"] = me ? rowJson(*me) : json(nullptr);
        body["around"] = rowsJson(store_.around(q->board, q->player, 2));
    }
    answer(res, 200, body);
}

bool BoardService::bind(const std::string& host, int port) {
    // With port 0 the system picks a free port, and port() then reports the one picked.
    if (port == 0) {
        port_ = http_.bind_to_any_port(host);
        return port_ > 0;
    }
    port_ = port;
    return http_.bind_to_port(host, port);
}

// Blocks its caller until stop(), which therefore has to come from another thread.
void BoardService::serve() { http_.listen_after_bind(); }

void BoardService::stop() { http_.stop(); }

}  // namespace skyrig_server
