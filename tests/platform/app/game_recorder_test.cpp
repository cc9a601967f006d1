// The recorder of games in a runtime of the real game: each build of "main" is a game of its
// own, the course reseeded as it is built (a retry flies the same canyon as the game before
// it), a game left before its line was due ends with its scene, and the second game of a
// process replays to its line as the first does.
#include "platform/app/game_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/land_spawner.h"
#include "game_hooks.h"
#include "platform/app/replay.h"
#include "platform/app/runtime.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"
#include "players/run_players.h"
#include "support/temp_dir.h"
#include "support/whole_game.h"

namespace {

std::vector<std::string> chunksLaid(engine::Engine& engine) {
    std::vector<std::string> names;
    if (auto* land = engine.findObjectOfType<Skyrig::TapuManager>())
        for (const auto& c : land->activetapus) names.push_back(c ? c->name() : "-");
    return names;
}

TEST(GameRecorderTest, EachGameOfAProcessIsRecordedFromItsOwnCourseAndReplays) {
    testing_support::expectWholeGameLabel();
    testing_support::TempDir dir("skyrig-recorder");
    engine::GameHooks hooks = Skyrig::gameHooks();
    hooks.registerTypes(engine::TypeRegistry::global());
    engine::CommandLine cl;
    cl.headless = true;
    cl.bot = true;
    cl.seed = 31;
    cl.scene = "main";
    cl.dataDir = (dir.path() / "data").string();
    cl.record = (dir.path() / "last.run").string();
    engine::LogMute quiet;
    std::vector<std::string> firstChunks, secondChunks;
    {
        engine::Runtime rt(cl, hooks, Skyrig::players());
        ASSERT_NE(rt.startPlayer("bot"), nullptr);
        ASSERT_TRUE(rt.loadFirstScene());
        for (int i = 0; i < 300; ++i) rt.runFrame(1.f / 60.f);
        firstChunks = chunksLaid(rt.engine());
        // A retry before the game is over: the first game ends with its scene.
        rt.engine().scenes().loadScene("main");
        rt.runFrame(1.f / 60.f);
        EXPECT_EQ(rt.recorder().gamesEnded(), 1u);
        EXPECT_NE(rt.recorder().lastLine().find("end=limit"), std::string::npos) << rt.recorder().lastLine();
        rt.sceneLoaded();
        for (int i = 0; i < 299; ++i) rt.runFrame(1.f / 60.f);
        secondChunks = chunksLaid(rt.engine());
        rt.recorder().finishNow();
        EXPECT_EQ(rt.recorder().gamesEnded(), 2u);
    }
    ASSERT_FALSE(firstChunks.empty());
    EXPECT_EQ(secondChunks, firstChunks) << "a retry flies another canyon";

    // The file holds the second game, which replays to the line it ended with.
    std::ifstream in(*cl.record, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const engine::ReplayResult r = engine::replayRun(bytes, hooks);
    ASSERT_TRUE(r.played) << r.error;
    EXPECT_TRUE(r.matches()) << r.resultLine << "\nrecorded: " << r.recordedLine;
    EXPECT_EQ(r.frames, 299u);  // the frame the retry was asked in was the first game's last
}

}  // namespace
