// The runtime's first scene read ahead (as the window runner does on its worker while the
// window opens): what was read is what gets built, even if the file changes or goes away in
// between, and a scene that could not be read fails the load with one error line, not two.
// The run's player who is not a person comes from the registry it was given, by kind, plays
// through its own input, and hears of a loaded scene after the game.
#include "platform/app/runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/game_recorder.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/core/log.h"
#include "support/asset_folder.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class RuntimeFirstSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "assets" / "scenes");
        onPath_.emplace(dir_.path() / "assets", testing_support::AssetFolderOnPath::Place::First);
    }
    void TearDown() override { onPath_.reset(); }
    fs::path scene(const std::string& name) const { return dir_.path() / "assets" / "scenes" / (name + ".json"); }
    engine::CommandLine commandLine(const std::string& sceneName) const {
        engine::CommandLine cl;
        cl.headless = true;
        cl.scene = sceneName;
        cl.dataDir = (dir_.path() / "data").string();
        return cl;
    }

    testing_support::TempDir dir_{"skyrig-runtime"};
    std::optional<testing_support::AssetFolderOnPath> onPath_;
};

TEST_F(RuntimeFirstSceneTest, TheSceneReadAheadIsTheOneBuilt) {
    std::ofstream(scene("read_ahead")) << R"({ "objects": [ { "name": "AsRead" } ] })";
    const engine::CommandLine cl = commandLine("read_ahead");
    engine::LogMute quiet;
    engine::Runtime runtime(cl, {});
    runtime.prepareFirstScene();
    // Changed after it was read: the runtime builds what it read, without reading again.
    std::ofstream(scene("read_ahead")) << R"({ "objects": [ { "name": "Later" } ] })";
    ASSERT_TRUE(runtime.loadFirstScene());
    EXPECT_NE(runtime.engine().find("AsRead"), nullptr);
    EXPECT_EQ(runtime.engine().find("Later"), nullptr);
    EXPECT_EQ(runtime.engine().scenes().activeSceneName(), "read_ahead");
}

TEST_F(RuntimeFirstSceneTest, ASceneThatCouldNotBeReadFailsTheLoadWithOneErrorLine) {
    struct Case {
        const char* what;
        bool readAhead;
    };
    for (const Case c : {Case{"read ahead", true}, Case{"read at the load", false}}) {
        SCOPED_TRACE(c.what);
        const engine::CommandLine cl = commandLine("no_such_scene");
        engine::LogCapture logs;
        engine::Runtime runtime(cl, {});
        if (c.readAhead) runtime.prepareFirstScene();
        EXPECT_FALSE(runtime.loadFirstScene());
        EXPECT_EQ(logs.count("scene \"no_such_scene\" not found in the asset folders"), 1u);
    }
}

// A player that writes down what it is told, beside what the game is told.
class ProbePlayer : public engine::RunPlayer {
public:
    explicit ProbePlayer(std::vector<std::string>& heard) : heard_(heard) {}
    engine::InputSource& input() override { return input_; }
    void onSceneLoaded(engine::Engine& engine) override { heard_.push_back("player " + engine.scenes().activeSceneName()); }
    bool gameOver() const override { return false; }
    std::string gameSummary(std::uint64_t, const std::string&) const override { return "probe"; }

private:
    std::vector<std::string>& heard_;
    engine::ScriptedInput input_;
};

TEST_F(RuntimeFirstSceneTest, ThePlayerOfTheKindAskedForPlaysAndHearsOfTheSceneAfterTheGame) {
    std::ofstream(scene("played")) << R"({ "objects": [ { "name": "Field" } ] })";
    std::vector<std::string> heard;
    engine::GameHooks hooks;
    hooks.onSceneLoaded = [&](engine::Engine& engine) { heard.push_back("game " + engine.scenes().activeSceneName()); };
    engine::PlayerRegistry players;
    players.add("probe", [&](const engine::CommandLine& cl) {
        heard.push_back("made for seed " + std::to_string(cl.seed));
        return std::make_unique<ProbePlayer>(heard);
    });
    engine::CommandLine cl = commandLine("played");
    cl.seed = 7;
    engine::LogMute quiet;
    engine::Runtime runtime(cl, hooks, players);

    EXPECT_EQ(runtime.startPlayer("bot"), nullptr);  // no one registered a bot
    EXPECT_NE(runtime.input().source(), nullptr);     // the idle input plays then
    engine::RunPlayer* player = runtime.startPlayer("probe");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(runtime.player(), player);
    // The game reads the player through the recorder of games.
    EXPECT_EQ(runtime.input().source(), &runtime.recorder().input());
    EXPECT_EQ(runtime.recorder().input().source(), &player->input());
    ASSERT_TRUE(runtime.loadFirstScene());
    EXPECT_EQ(heard, (std::vector<std::string>{"made for seed 7", "game played", "player played"}));
}

}  // namespace
