// The game-over menu's own figures: the stored best and balance as they change, and the "new
// best" mark only for a game that beat the best stored when it began.
#include "game/game_over_stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/point.h"
#include "game/progress_keys.h"
#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/recording_game_services.h"
#include "platform/services/services.h"
#include "support/test_world.h"

namespace {

// A game controller with time enough never to run out, and the menu's labels.
const char* kScene = R"({ "objects": [
  { "name": "Aircraft", "components": [ { "type": "Point", "maxTime": 1000 } ] },
  { "name": "Stats", "components": [ { "type": "GameOverStats", "point": "Aircraft", "best": "BestLabel",
      "balance": "BalanceLabel", "newBest": "NewBest" } ] },
  { "name": "BestLabel", "components": [ { "type": "Text" } ] },
  { "name": "BalanceLabel", "components": [ { "type": "Text" } ] },
  { "name": "NewBest", "active": false }
]})";

// One game on the scene, with its own saved progress and recording services.
class Game {
public:
    void start(int savedCoins, int savedBest) {
        Skyrig::write(Skyrig::Coins, savedCoins);
        Skyrig::write(Skyrig::Highscore, savedBest);
        ASSERT_FALSE(w.loadText(kScene).empty());
        point = w.engine().find("Aircraft")->getComponent<Skyrig::Point>();
        newBest = w.engine().find("Stats")->getComponent<Skyrig::GameOverStats>()->newBest.get();  // inactive: not found by name
        ASSERT_NE(newBest, nullptr);
        w.frame();
    }
    std::string label(const char* name) { return w.engine().find(name)->getComponent<engine::Text>()->text; }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::inMemory();
    engine::Installed<engine::PrefsStore> storeInstalled{store.get()};
    engine::RecordingAnalytics analytics;
    engine::RecordingGameServices gameServices;
    engine::ScopedServices services{&analytics, &gameServices};
    engine::LogMute quiet;
    testing_support::TestWorld w;
    Skyrig::Point* point = nullptr;
    engine::SceneObject* newBest = nullptr;
};

class GameOverStatsTest : public ::testing::Test, public Game {};

TEST_F(GameOverStatsTest, TheBestAndTheBalanceFollowTheStore) {
    start(250, 17);
    EXPECT_EQ(label("BestLabel"), "17");
    EXPECT_EQ(label("BalanceLabel"), "250");
    Skyrig::write(Skyrig::Coins, 450);  // the rewarded video pays while the menu is up
    w.frame();
    EXPECT_EQ(label("BalanceLabel"), "450");
    Skyrig::write(Skyrig::Coins, -30);  // a negative balance is shown as stored
    w.frame();
    EXPECT_EQ(label("BalanceLabel"), "-30");
}

TEST(GameOverStats, NewBestOnlyWhenTheGameBeatTheBestItStartedWith) {
    struct Case {
        int bestBefore, score;
        bool shown;
        const char* bestLabel;
    } cases[] = {
        {17, 16, false, "17"},
        {17, 17, false, "17"},  // equalling it is no new best
        {17, 18, true, "18"},
        {0, 0, false, "0"},
        {0, 1, true, "1"},      // the first game that scores
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bestBefore << " then " << c.score);
        Game g;
        g.start(0, c.bestBefore);
        g.point->displayScore = c.score;
        g.w.frames(2);  // the controller stores the best, then the menu shows it
        EXPECT_EQ(g.newBest->activeSelf(), c.shown);
        EXPECT_EQ(g.label("BestLabel"), c.bestLabel);
    }
}

}  // namespace
