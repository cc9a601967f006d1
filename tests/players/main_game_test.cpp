// Whole games of "main" played by the bot through the input layer, on the real physics: each
// game ends, pays 10 coins a point onto the balance it found, keeps the best score, sends one
// failure event, and the streamed world stays the same size as it flies; and a game no one
// steers ends early in the rock.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_hooks.h"
#include "platform/physics/physics_world.h"
#include "platform/services/recording_analytics.h"
#include "game/game_record.h"
#include "players/panel_reader.h"
#include "players/ring_bot.h"
#include "players/road_player.h"
#include "players/run_players.h"
#include "progress/progress_keys.h"
#include "support/progress_and_services.h"
#include "support/test_world.h"
#include "support/whole_game.h"

namespace {

using engine::AnalyticsCall;

struct GameOutcome {
    bool over = false;
    int score = 0;
    int balance = 0;
    int best = 0;
    std::size_t failEvents = 0;
    std::size_t peakObjects = 0;
    std::size_t objectsAt20s = 0;
    std::size_t objectsAtEnd = 0;
    double seconds = 0;
    int rings = 0;
    bool crashed = false;
};

// The bot, or (idle) no one touching anything in flight (the instruction panels are answered),
// or the pilot given.
GameOutcome playOneGame(std::uint64_t seed, int startingBalance, bool idle = false,
                        engine::InputSource* pilot = nullptr) {
    testing_support::expectWholeGameLabel();
    GameOutcome out;
    testing_support::ProgressAndServices saved;
    Skyrig::write(Skyrig::Coins, startingBalance);
    {
        engine::PhysicsWorld physics;
        testing_support::TestWorld w;
        w.engine().addSubsystem(physics);
        w.engine().random().seed(seed);
        Skyrig::RingBot bot;
        Skyrig::PanelReader nobody(std::make_unique<engine::ScriptedInput>());
        w.inputSystem().setSource(pilot ? pilot : idle ? static_cast<engine::InputSource*>(&nobody) : &bot);
        EXPECT_TRUE(w.loadScene("main"));
        Skyrig::gameHooks().onSceneLoaded(w.engine());
        Skyrig::watchGame(w.engine());  // the record a bot game is watched by
        auto* found = w.engine().findObjectOfType<Skyrig::GameRecord>();
        EXPECT_NE(found, nullptr);
        if (!found) return out;
        Skyrig::GameRecord& record = *found;
        engine::Handle<Skyrig::GameRecord> watched(record);
        // A good pilot flies for minutes; twice the longest game seen is the limit (in frames too:
        // a game held at a panel no one answers has no game time).
        while (!record.over() && w.engine().time().time < 600.0 && w.engine().time().unscaledTime < 700.0) {
            w.frame();
            out.peakObjects = std::max(out.peakObjects, w.engine().liveObjectCount());
            if (out.objectsAt20s == 0 && w.engine().time().time >= 20.0) out.objectsAt20s = w.engine().liveObjectCount();
        }
        w.frames(60);  // the fall and the game-over menu
        out.over = watched && watched->over();
        out.score = watched ? watched->scoreAtEnd : 0;
        out.rings = watched ? watched->rings : 0;
        out.crashed = watched && watched->end == "crash";
        out.seconds = watched ? watched->endedAt : 0;
        out.objectsAtEnd = w.engine().liveObjectCount();
        w.inputSystem().setSource(nullptr);
        w.engine().removeSubsystem(physics);
    }
    out.balance = Skyrig::read(Skyrig::Coins);
    out.best = Skyrig::read(Skyrig::Highscore);
    for (auto& c : saved.analytics.callsOf(AnalyticsCall::Kind::Progression))
        if (c.status == engine::ProgressionStatus::Fail) ++out.failEvents;
    return out;
}

// One game a seed, each a test of its own so that the games can be played side by side.
class BotGameTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(BotGameTest, EndsPaysTheScoreAndKeepsTheWorldBounded) {
    const int startingBalance = 1230;
    GameOutcome g = playOneGame(GetParam(), startingBalance);
    ASSERT_TRUE(g.over) << "the game did not end";
    EXPECT_GT(g.score, 0) << "the bot flew through no ring";
    EXPECT_EQ(g.balance, startingBalance + 10 * g.score);
    EXPECT_GE(g.best, g.score);
    EXPECT_EQ(g.failEvents, 1u);
    // The spawners replace what they remove: the world does not grow as the game goes on.
    EXPECT_LT(g.peakObjects, 200u);
    if (g.objectsAt20s > 0) {
        EXPECT_LE(g.objectsAtEnd, g.objectsAt20s + 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotGameTest, ::testing::Values(1u, 2u, 3u));

// The canyon gives nothing away: whoever never steers flies into the rock of the second chunk,
// having flown through no more than the first chunk's rings on the line of flight.
TEST(MainGameTest, AnAircraftNoOneSteersCrashesEarlyWithFewRings) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        GameOutcome g = playOneGame(seed, 0, true);
        ASSERT_TRUE(g.over);
        EXPECT_TRUE(g.crashed);
        EXPECT_LE(g.rings, 3);
        EXPECT_LT(g.seconds, 30.0);
    }
}

// The road player gives up a game that goes on too long, as the ring bot can make some do for
// hours: it dives, and the game ends in a crash that pays what was scored.
TEST(RoadPilotTest, AGameGoneOnTooLongEndsInADive) {
    Skyrig::RoadPlayer pilot(std::make_shared<Skyrig::RoadTally>());
    pilot.giveUpSeconds = 20.f;
    GameOutcome g = playOneGame(1, 500, false, &pilot);
    ASSERT_TRUE(g.over);
    EXPECT_TRUE(g.crashed);
    EXPECT_GT(g.score, 0) << "it flew the rings until then";
    EXPECT_GT(g.seconds, 20.0);
    EXPECT_LT(g.seconds, 40.0);
    EXPECT_EQ(g.balance, 500 + 10 * g.score);
}

}  // namespace
