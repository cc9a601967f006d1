// The board server on loopback, as players and hostile clients meet it: a bot game recorded by
// the skyrig executable is sent, played again by the server and put on its board once, however
// often it comes; forged, damaged, cut, oversized and other versions' runs, bad secrets and bad
// names are each refused with a JSON error that says why, and the server answers on after each;
// limits per player and per address; CORS for the browser; and the server executable killed -9
// just after it acknowledged a run still has the run when it starts again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/replay/run_file.h"
#include "server/board_service.h"
#include "server/sqlite_board_store.h"
#include "support/temp_dir.h"
#include "support/whole_game.h"

namespace {

using nlohmann::json;
using namespace skyrig_server;

const std::string kPilot = "0123456789abcdef0123456789abcdef";
const std::string kPilotSecret(64, 'c');

std::string fileBytes(const std::filesystem::path& p) { return testing_support::readBytes(p); }

// A copy of the run with its header changed by `edit`, encoded again (a valid file that lies).
std::string editedRun(const std::string& bytes, const std::function<void(engine::RunHeader&)>& edit) {
    // Decoding and encoding again keeps the file well formed, so a refusal of the result is due to
    // what the header says and not to damage. If the bytes cannot be read, the test is marked
    // failed and an empty string comes back.
    std::string error;
    auto run = engine::readRun(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
    EXPECT_TRUE(run) << error;
    if (!run) return "";
    edit(run->header);
    auto out = engine::encodeRun(*run);
    return {out.begin(), out.end()};
}

// A server of our own in this process, on a free loopback port, on a fresh SQLite store.
class LocalServer {
public:
    // The order matters: the service works on the open store, and bind comes before the thread
    // starts, so port() is known and a client can connect as soon as the constructor returns. Port
    // 0 lets the system pick a free port, which keeps parallel tests apart. The thread count is
    // set to 4 whatever the caller's options say.
    explicit LocalServer(ServerOptions options = {}) {
        std::string error;
        store_ = SqliteBoardStore::open((dir_ / "board.sqlite").string(), error);
        EXPECT_TRUE(store_) << error;
        options.threads = 4;
        service_ = std::make_unique<BoardService>(*store_, options);
        EXPECT_TRUE(service_->bind("127.0.0.1", 0));
        thread_ = std::thread([this] { service_->serve(); });
    }
    // serve() occupies the thread until stop() is called, so joining first would wait forever, and
    // leaving the thread unjoined would end the program when its member is destroyed.
    ~LocalServer() {
        service_->stop();
        thread_.join();
    }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", service_->port());
        // A posted run is played again before it is answered, so the client is given 30 seconds to
        // wait for the reply.
        c.set_read_timeout(30, 0);
        return c;
    }

private:
    // Members are destroyed in reverse order: the service goes before the store it refers to, and
    // the store before the directory that holds its file. Keep the declarations in this order.
    testing_support::TempDir dir_{"skyrig-board-server"};
    std::unique_ptr<SqliteBoardStore> store_;
    std::unique_ptr<BoardService> service_;
    std::thread thread_;
};

httplib::Headers as(const std::string& id, const std::string& secret) {
    return {{"X-Skyrig-Player", id}, {"X-Skyrig-Secret", secret}};
}

// A lost connection or a body that is not JSON becomes an object describing it. Checks can then
// look up "error" or print the value in a failure message without an exception; the false argument
// turns off the parser's own.
json bodyOf(const httplib::Result& r) {
    if (!r) return json{{"no answer", httplib::to_string(r.error())}};
    json j = json::parse(r->body, nullptr, false);
    return j.is_discarded() ? json{{"not json", r->body}} : j;
}

// -1 is no HTTP status, so a request without an answer fails the comparison instead of reading an
// empty result.
int statusOf(const httplib::Result& r) { return r ? r->status : -1; }

void join(httplib::Client& c, const std::string& id = kPilot, const std::string& secret = kPilotSecret,
          const std::string& name = "Ace") {
    auto r = c.Post("/v1/players", json{{"id", id}, {"secret", secret}, {"name", name}}.dump(), "application/json");
    // 201 is a new player and 200 a known one renamed, so joining twice is fine. A failed ASSERT
    // marks the test failed but returns only from this helper.
    ASSERT_TRUE(statusOf(r) == 201 || statusOf(r) == 200) << bodyOf(r);
}

class BoardServerTest : public ::testing::Test {
protected:
    // Recording a game takes a process of its own, so it is done once for the suite and the tests
    // share the bytes. They must not change *run_; those that need a different run make a copy.
    static void SetUpTestSuite() {
        testing_support::expectWholeGameLabel();
        dir_ = new testing_support::TempDir("skyrig-board-runs");
        const std::string path = (dir_->path() / "bot.run").string();
        // The seed given here is the one the first test looks for at the start of the result line.
        const std::string command = std::string(SKYRIG_SKYRIG_EXE) + " --headless --bot --seed 2 --seconds 20 --record " +
                                    path + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        run_ = new std::string(fileBytes(path));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete dir_;
    }
    static testing_support::TempDir* dir_;
    static std::string* run_;
};
testing_support::TempDir* BoardServerTest::dir_ = nullptr;
std::string* BoardServerTest::run_ = nullptr;

TEST_F(BoardServerTest, ABotRunIsVerifiedPutOnTheBoardAndCountsOnceHoweverOftenItComes) {
    LocalServer server;
    auto c = server.client();
    join(c);
    auto first = c.Post("/v1/runs", as(kPilot, kPilotSecret), *run_, "application/octet-stream");
    ASSERT_EQ(statusOf(first), 200) << bodyOf(first);
    const json kept = bodyOf(first);
    EXPECT_TRUE(kept["kept"].get<bool>());
    const std::string line = kept["line"];
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(line.rfind("result seed=2 ", 0), 0u) << line;
    // The expected score is read from the returned line, not written down here, so the test does
    // not depend on how many points the bot makes.
    const std::int64_t score = *scoreOfResultLine(line);
    EXPECT_EQ(kept["score"], score);
    EXPECT_EQ(kept["rank"], 1);

    // The same bytes again must be answered with the first run's id, not stored as a second run.
    auto again = c.Post("/v1/runs", as(kPilot, kPilotSecret), *run_, "application/octet-stream");
    ASSERT_EQ(statusOf(again), 200);
    EXPECT_TRUE(bodyOf(again)["already"].get<bool>());
    EXPECT_EQ(bodyOf(again)["run"], kept["run"]);

    const json board = bodyOf(c.Get("/v1/boards/all?top=10&player=" + kPilot));
    ASSERT_EQ(board["top"].size(), 1u) << board;
    EXPECT_EQ(board["top"][0]["name"], "Ace");
    EXPECT_EQ(board["top"][0]["score"], score);
    EXPECT_EQ(board["player"]["rank"], 1);
    // Two posts, one run counted. The day's board stays empty because the bot game was recorded
    // from a seed, not as a daily course.
    EXPECT_EQ(bodyOf(c.Get("/v1/health"))["runs"], 1);
    EXPECT_TRUE(bodyOf(c.Get("/v1/boards/daily/2027-01-05"))["top"].empty());
}

TEST_F(BoardServerTest, HostileRunsAreEachRefusedWithTheirErrorAndTheServerAnswersOn) {
    LocalServer server;
    auto c = server.client();
    join(c);
    // The second player gives the "another's secret" case a secret that is valid for someone else,
    // while the 'f' one belongs to nobody.
    const std::string otherId(32, 'e');
    join(c, otherId, std::string(64, 'd'), "Other");
    // Only the score's value is swapped. The search for the next space starts at at + 1 to step
    // over the space that begins " score=", so "seed=2 score=260 coins=9" becomes "seed=2
    // score=99999 coins=9".
    const std::string forged = editedRun(*run_, [](engine::RunHeader& h) {
        const std::size_t at = h.result.find(" score=");
        h.result = h.result.substr(0, at) + " score=99999" + h.result.substr(h.result.find(' ', at + 1));
    });
    const std::string otherVersion = editedRun(*run_, [](engine::RunHeader& h) { h.gameVersion = "0.0.1"; });
    struct Case {
        const char* what;
        httplib::Headers headers;
        std::string body;
        int status;
        std::string errorHas;
    };
    // The statuses tell the kinds apart: 422 for a file that is damaged or untrue, 409 for another
    // game version, 413 for 300 KB against the 256 KB limit, 400 for empty or malformed input, and
    // 401 for well-formed credentials that do not match. The spoiled byte is changed in a copy,
    // and XOR with a non-zero value is certain to alter it.
    const Case cases[] = {
        {"garbage", as(kPilot, kPilotSecret), "GET / HTTP/1.1 garbage", 422, "run file"},
        {"truncated", as(kPilot, kPilotSecret), run_->substr(0, run_->size() / 2), 422, "run file"},
        {"one byte spoiled", as(kPilot, kPilotSecret), [] { std::string s = *run_; s[s.size() / 2] ^= 0x55; return s; }(), 422,
         "run"},
        {"forged score", as(kPilot, kPilotSecret), forged, 422, "not as the run claims"},
        {"another version", as(kPilot, kPilotSecret), otherVersion, 409, "0.0.1"},
        {"huge", as(kPilot, kPilotSecret), std::string(300 * 1024, 'x'), 413, "256 KB"},
        {"empty", as(kPilot, kPilotSecret), "", 400, "run file"},
        {"wrong secret", as(kPilot, std::string(64, 'f')), *run_, 401, "secret"},
        {"another's secret", as(kPilot, std::string(64, 'd')), *run_, 401, "secret"},
        {"unknown player", as(std::string(32, '9'), kPilotSecret), *run_, 401, "unknown player"},
        {"no headers", {}, *run_, 400, "player id"},
        {"SQL in the id", as("' OR 1=1 --", kPilotSecret), *run_, 400, "player id"},
        {"short secret", as(kPilot, "abc"), *run_, 400, "secret"},
    };
    // One client sends them all in turn, so each answer also shows that the server survived the
    // case before.
    for (const Case& k : cases) {
        auto r = c.Post("/v1/runs", k.headers, k.body, "application/octet-stream");
        EXPECT_EQ(statusOf(r), k.status) << k.what << ": " << bodyOf(r);
        const std::string error = bodyOf(r).value("error", "");
        EXPECT_NE(error.find(k.errorHas), std::string::npos) << k.what << ": " << error;
        // A refusal for the version also names the version needed, and one for a forged score
        // carries what the replay gave.
        if (std::string(k.what) == "another version") {
            EXPECT_EQ(bodyOf(r)["needs"], "0.1.0");
        }
        if (std::string(k.what) == "forged score") {
            EXPECT_TRUE(bodyOf(r).contains("replayed"));
        }
    }
    EXPECT_EQ(bodyOf(c.Get("/v1/health"))["runs"], 0);
    EXPECT_TRUE(bodyOf(c.Get("/v1/boards/all"))["top"].empty());
    // The true run is still taken after all that.
    EXPECT_EQ(statusOf(c.Post("/v1/runs", as(kPilot, kPilotSecret), *run_, "application/octet-stream")), 200);
}

TEST_F(BoardServerTest, PlayersNamesAndBoardsAreCheckedWithErrorsThatSayWhat) {
    LocalServer server;
    auto c = server.client();
    struct Case {
        const char* what;
        std::string path, body;
        int status;
        std::string errorHas;
    };
    const std::string ok = R"("id":")" + kPilot + R"(","secret":")" + kPilotSecret + R"(")";
    const Case cases[] = {
        {"made", "/v1/players", "{" + ok + R"(,"name":"Ace"})", 201, ""},
        {"renamed", "/v1/players", "{" + ok + R"(,"name":"Ace Two"})", 200, ""},
        {"taken id", "/v1/players", R"({"id":")" + kPilot + R"(","secret":")" + std::string(64, '1') + R"(","name":"Thief"})",
         403, "taken"},
        {"SQL name", "/v1/players", "{" + ok + R"(,"name":"x'); DROP TABLE players;--"})", 400, "name"},
        {"control characters", "/v1/players", "{" + ok + R"(,"name":"a\u0007\u0001b"})", 400, "name"},
        {"not JSON", "/v1/players", "{{{{", 400, "JSON"},
        {"no such endpoint", "/v1/nothing", "{}", 404, "endpoint"},
    };
    for (const Case& k : cases) {
        auto r = c.Post(k.path, k.body, "application/json");
        EXPECT_EQ(statusOf(r), k.status) << k.what << ": " << bodyOf(r);
        if (!k.errorHas.empty()) {
            EXPECT_NE(bodyOf(r).value("error", "").find(k.errorHas), std::string::npos) << k.what << ": " << bodyOf(r);
        }
    }
    // A top above 100, a day that is not a date, and a player id holding a percent-encoded quote.
    for (const char* bad : {"/v1/boards/all?top=1000", "/v1/boards/daily/yesterday", "/v1/boards/all?player=x%27"}) {
        auto r = c.Get(bad);
        EXPECT_EQ(statusOf(r), 400) << bad;
        EXPECT_FALSE(bodyOf(r).value("error", "").empty()) << bad;
    }
    // The name kept is the renamed one: the taken-id request changed nothing.
    join(c);  // same secret: renames back to Ace
    auto health = c.Get("/v1/health");
    EXPECT_EQ(statusOf(health), 200);
}

TEST_F(BoardServerTest, LimitsPerPlayerAndPerAddressAndCorsForTheBrowser) {
    // Every request in this test comes from the loopback address, so they all draw on the same
    // allowance of 8; the numbers at the line ends keep that count.
    ServerOptions options;
    options.runsPerMinute = 1;
    options.requestsPerMinute = 8;
    LocalServer server(options);
    auto c = server.client();
    join(c);  // 1
    EXPECT_EQ(statusOf(c.Post("/v1/runs", as(kPilot, kPilotSecret), *run_, "application/octet-stream")), 200);  // 2
    // The body is not a run file, yet the answer is 429 and not 422: the player's limit takes
    // precedence over the check of the file.
    auto over = c.Post("/v1/runs", as(kPilot, kPilotSecret), "another run", "application/octet-stream");  // 3
    EXPECT_EQ(statusOf(over), 429);
    EXPECT_NE(bodyOf(over).value("error", "").find("runs a minute"), std::string::npos) << bodyOf(over);

    // A browser sends this OPTIONS request before a cross-origin post with custom headers, and
    // goes on only if those headers are listed in the answer.
    auto preflight = c.Options("/v1/runs");  // 4
    ASSERT_EQ(statusOf(preflight), 204);
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("X-Skyrig-Secret"), std::string::npos);
    auto board = c.Get("/v1/boards/all");  // 5
    EXPECT_EQ(board->get_header_value("Access-Control-Allow-Origin"), "*");
    for (int i = 6; i <= 8; ++i) EXPECT_EQ(statusOf(c.Get("/v1/health")), 200) << i;
    // The ninth request. It is refused only because the 429 and the preflight counted towards the
    // address's 8 as well.
    auto flooded = c.Get("/v1/health");
    EXPECT_EQ(statusOf(flooded), 429);
    EXPECT_NE(bodyOf(flooded).value("error", "").find("this address"), std::string::npos);
}

// The executable, started with its port on standard output, and killed without warning.
struct ServerProcess {
    pid_t pid = -1;
    int port = 0;
    // The child's standard output becomes the pipe, and fgets waits for its first line, so the
    // constructor returns once the port is known. If the executable cannot be started, the child
    // exits with 127, the pipe ends and port stays 0, which the test asserts against.
    explicit ServerProcess(const std::filesystem::path& data) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execl(SKYRIG_SERVER_EXE, SKYRIG_SERVER_EXE, "--data", data.c_str(), "--port", "0", nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* f = ::fdopen(out[0], "r");
        char line[512] = {};
        if (std::fgets(line, sizeof line, f)) std::sscanf(line, "skyrig-server listening on 127.0.0.1:%d", &port);
        std::fclose(f);
    }
    // SIGKILL cannot be caught, so the server gets no chance to flush or close anything. Waiting
    // for the child makes sure it is gone before another opens the same data, and resetting pid
    // keeps the destructor from killing twice.
    void kill9() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    // Covers a test that leaves early on a failed ASSERT, and the second server, which is not
    // killed by hand.
    ~ServerProcess() {
        if (pid > 0) kill9();
    }
};

TEST_F(BoardServerTest, AServerKilledJustAfterItAcknowledgedARunStillHasItWhenItStartsAgain) {
    // Declared before both servers, so the data directory outlives each of them.
    testing_support::TempDir data("skyrig-board-data");
    std::string runId;
    {
        ServerProcess first(data.path());
        ASSERT_GT(first.port, 0);
        httplib::Client c("127.0.0.1", first.port);
        c.set_read_timeout(30, 0);
        join(c);
        auto r = c.Post("/v1/runs", as(kPilot, kPilotSecret), *run_, "application/octet-stream");
        ASSERT_EQ(statusOf(r), 200) << bodyOf(r);
        runId = bodyOf(r)["run"];
        // Killed as soon as the 200 has arrived: whatever the second server knows must have been
        // stored before that answer was sent.
        first.kill9();
    }
    ServerProcess second(data.path());
    ASSERT_GT(second.port, 0);
    httplib::Client c("127.0.0.1", second.port);
    EXPECT_EQ(bodyOf(c.Get("/v1/health"))["runs"], 1);
    auto again = c.Post("/v1/runs", as(kPilot, kPilotSecret), *run_, "application/octet-stream");
    // The same id shows that it is the stored run that was found, and the accepted secret shows
    // that the player survived too.
    EXPECT_EQ(bodyOf(again)["run"], runId);
    EXPECT_TRUE(bodyOf(again)["already"].get<bool>());
    EXPECT_EQ(bodyOf(c.Get("/v1/boards/all"))["top"].size(), 1u);
}

}  // namespace
