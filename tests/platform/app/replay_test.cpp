// Runs played again, as a player's machine and a server would: the skyrig executable records a
// bot game with --record and --replay prints the very line the game printed; the replay API
// gives the same line in-process; a run file that is damaged, cut short, of another version,
// of another build's course or whose replay comes out otherwise is refused with an error line
// and exit status 1.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game_hooks.h"
#include "platform/app/replay.h"
#include "platform/core/log.h"
#include "platform/replay/run_file.h"
#include "platform/scene_io/type_registry.h"
#include "support/temp_dir.h"
#include "support/whole_game.h"

namespace {

struct Ran {
    int status = -1;
    std::vector<std::string> out;  // standard output, line by line
    std::string err;
};

std::string errFile() {
    return (std::filesystem::temp_directory_path() / ("skyrig-replay-err-" + std::to_string(::getpid()))).string();
}

Ran skyrig(const std::string& args) {
    testing_support::expectWholeGameLabel();
    Ran r;
    const std::string command = std::string(SKYRIG_SKYRIG_EXE) + " " + args + " 2>" + errFile();
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string l(buf);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        r.out.push_back(l);
    }
    const int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile());
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

std::string lastResult(const Ran& r) {
    for (auto it = r.out.rbegin(); it != r.out.rend(); ++it)
        if (it->rfind("result ", 0) == 0) return *it;
    return "";
}

class ReplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new testing_support::TempDir("skyrig-replay");
        run_ = (dir_->path() / "bot.run").string();
        // A minute of game time at most: a game that ends sooner is replayed to its end, a longer one to
        // where the runner stopped it.
        game_ = new Ran(skyrig("--headless --bot --seed 1 --seconds 60 --record " + run_));
    }
    static void TearDownTestSuite() {
        delete game_;
        delete dir_;
    }

    static std::vector<std::uint8_t> bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (dir_->path() / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static testing_support::TempDir* dir_;
    static std::string run_;
    static Ran* game_;
};
testing_support::TempDir* ReplayTest::dir_ = nullptr;
std::string ReplayTest::run_;
Ran* ReplayTest::game_ = nullptr;

TEST_F(ReplayTest, ARecordedBotGameReplaysToTheLineItPrinted) {
    const std::string line = lastResult(*game_);
    ASSERT_EQ(line.rfind("result seed=1 ", 0), 0u) << game_->err;
    ASSERT_TRUE(std::filesystem::exists(run_));
    const Ran replay = skyrig("--replay " + run_);
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(lastResult(replay), line);

    // The door a server goes through gives it too, in-process.
    engine::GameHooks hooks = Skyrig::gameHooks();
    hooks.registerTypes(engine::TypeRegistry::global());
    engine::LogMute quiet;
    const engine::ReplayResult r = engine::replayRun(bytesOf(run_), hooks);
    EXPECT_TRUE(r.played) << r.error;
    EXPECT_EQ(r.resultLine, line);
    EXPECT_TRUE(r.matches());
    EXPECT_GT(r.frames, 60u);
}

// Each case spoils the recorded run in one way; the executable refuses it, says why on its
// error output, and plays nothing.
TEST_F(ReplayTest, ARunThisGameCannotPlayIsRefusedWithExitStatusOne) {
    const std::vector<std::uint8_t> good = bytesOf(run_);
    ASSERT_GT(good.size(), 100u);
    std::string error;
    const auto run = engine::readRun(good, error);
    ASSERT_TRUE(run) << error;
    auto respelled = [&](const std::function<void(engine::RunHeader&)>& change) {
        engine::Run copy = *run;
        change(copy.header);
        return engine::encodeRun(copy);
    };
    auto flipped = good;
    flipped[good.size() / 2] ^= 0x20;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"damaged", flipped, "not a run file we can play"},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 3)),
         "cut short"},
        {"empty", {}, "does not start as a run file does"},
        {"not a run", {'h', 'e', 'l', 'l', 'o', '\n'}, "does not start as a run file does"},
        {"another version", respelled([](engine::RunHeader& h) { h.gameVersion = "0.0.1-elsewhere"; }), "this is skyrig"},
        {"another build's course", respelled([](engine::RunHeader& h) { h.courseFingerprint ^= 1; }), "another build's course"},
        {"a scene with no game", respelled([](engine::RunHeader& h) { h.scene = "Menu"; }), "where no game is played"},
        {"an aircraft no one has", respelled([](engine::RunHeader& h) { h.aircraft = 9; }), "aircraft 9"},
        {"a line its game never printed",
         respelled([](engine::RunHeader& h) { h.result = "result seed=1 rings=999 end=crash"; }), "not the line its game printed"},
    };
    for (const Case& c : cases) {
        const Ran r = skyrig("--replay " + write("spoiled.run", c.bytes));
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.what << ": " << r.err;
    }
    const Ran missing = skyrig("--replay " + (dir_->path() / "no-such.run").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

}  // namespace
