// The game-over menu's own figures: the stored best and balance as they change, and the "new
// best" mark only for a game that beat the best stored when it began.
#include "game/game_over_stats.h"

#include <gtest/gtest.h>

#include "controller_game.h"
#include "progress/progress_keys.h"

namespace {

using game_test::PointGame;

// A game controller with time enough never to run out, and the menu's labels.
const char* kGameOverScene = R"({ "objects": [
  { "name": "Aircraft", "components": [ { "type": "Point", "maxTime": 1000 } ] },
  { "name": "Stats", "components": [ { "type": "GameOverStats", "point": "Aircraft", "best": "BestLabel",
      "balance": "BalanceLabel", "newBest": "NewBest" } ] },
  { "name": "BestLabel", "components": [ { "type": "Text" } ] },
  { "name": "BalanceLabel", "components": [ { "type": "Text" } ] },
  { "name": "NewBest", "active": false }
]})";

class GameOverStatsTest : public ::testing::Test, public PointGame {};

TEST_F(GameOverStatsTest, TheBestAndTheBalanceFollowTheStore) {
    startOn(kGameOverScene, 250, 17);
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
        PointGame g;
        g.startOn(kGameOverScene, 0, c.bestBefore);
        g.point->displayScore = c.score;
        g.w.frames(2);  // the controller stores the best, then the menu shows it
        EXPECT_EQ(g.byName("NewBest").activeSelf(), c.shown);
        EXPECT_EQ(g.label("BestLabel"), c.bestLabel);
    }
}

}  // namespace
