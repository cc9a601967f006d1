// The leaderboard and achievements screens over the local game services: what each lists from
// the deployment settings and the store, and that a screen opens at every request, closes with
// its button and opens again at the next request with what the store holds by then.
#include "platform/app/game_services_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/services/deployment.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace engine {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the row's enclosing class. A failed row comparison then prints the title, value and highlight
// instead of raw bytes, with the bool as 1 or 0.
void PrintTo(const GameServicesScreens::Row& r, std::ostream* os) {
    *os << "{" << r.title << ", " << r.value << ", " << r.highlighted << "}";
}
}  // namespace engine

namespace {

using engine::GameServicesScreen;
using engine::GameServicesScreens;
using Row = GameServicesScreens::Row;

// Member order matters here: the folder comes before the services that store in it, the settings
// before the object that installs a pointer to them, and the services before the screens that
// refer to them. Destruction runs the other way, so nothing outlives what it uses.
class GameServicesScreensTest : public ::testing::Test {
protected:
    // The settings are filled after screens_ is constructed, so these tests also rely on the
    // entries being read later than construction. A key under gameServices gives an id, and the
    // same name under gameServices.titles gives its title.
    GameServicesScreensTest() {
        deployment_.set("gameServices.leaderboard_highscore", "board.best");
        deployment_.set("gameServices.titles.leaderboard_highscore", "BEST SCORE");
        deployment_.set("gameServices.achievement_fx16_unlocked", "ach.fx16");
        deployment_.set("gameServices.titles.achievement_fx16_unlocked", "FX-16 UNLOCKED");
        // The expected row is "AR 350": the achievement_ prefix and _unlocked suffix go, the
        // underscore becomes a space and the letters are capitals.
        deployment_.set("gameServices.achievement_ar_350_unlocked", "ach.ar350");  // no title: made from the name
        deployment_.set("gameServices.achievement_phoenix_unlocked", "ach.phoenix");
        deployment_.set("gameServices.network.reachabilityUrl", "https://example.com/");  // not an entry
        w_.engine().addSubsystem(services_);
        w_.engine().addSubsystem(screens_);
    }
    // The body runs before any member is destroyed, so the engine and both subsystems are still
    // alive while they are unhooked, in the reverse of the order they were added.
    ~GameServicesScreensTest() override {
        w_.engine().removeSubsystem(screens_);
        w_.engine().removeSubsystem(services_);
    }

    // Every text drawn on the open screen `name`, in tree order.
    std::vector<std::string> textsOf(const char* name) {
        std::vector<std::string> texts;
        engine::SceneObject* root = w_.engine().find(name);
        // A screen that is not open gives an empty list, so a has() check on it fails instead of
        // crashing.
        if (!root) return texts;
        for (auto* t : root->getComponentsInChildren<engine::Text>()) texts.push_back(t->text);
        return texts;
    }
    // The button is looked up by the screen's name plus the close suffix; null when no such object
    // exists.
    engine::Button* closeButtonOf(const char* name) {
        engine::SceneObject* o = w_.engine().find(std::string(name) + GameServicesScreens::kCloseSuffix);
        return o ? o->getComponent<engine::Button>() : nullptr;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }

    testing_support::TempDir dir_;
    engine::DeploymentSettings deployment_;
    engine::Installed<engine::DeploymentSettings> deploymentInstalled_{&deployment_};
    engine::LogMute quiet_;
    engine::LocalGameServices services_{dir_.path()};
    GameServicesScreens screens_{services_};
    testing_support::TestWorld w_;
};

TEST_F(GameServicesScreensTest, TheLeaderboardListsTheBestScoreOfEachBoard) {
    // A board named in the settings is listed even before it has a score, with a placeholder and
    // no highlight.
    EXPECT_EQ(screens_.leaderboardRows(), (std::vector<Row>{{"BEST SCORE", "no score yet", false}}));
    services_.reportScore(263, "board.best", {});
    services_.reportScore(90, "board.best", {});  // lower: the best stays
    services_.reportScore(7, "board.old", {});    // a board the settings no longer name
    // The best of 263 and 90 is shown. A board known only from the store follows the configured
    // one, with its id as the title.
    EXPECT_EQ(screens_.leaderboardRows(),
              (std::vector<Row>{{"BEST SCORE", "263", true}, {"board.old", "7", true}}));
}

TEST_F(GameServicesScreensTest, TheAchievementsListEachOneUnlockedOrNotByTitle) {
    services_.reportProgress("ach.fx16", 100, {});
    services_.reportProgress("ach.phoenix", 42.7, {});
    services_.reportProgress("ach.elsewhere", 100, {});  // not the game's: not listed
    // Rows come in alphabetical order although fx16 was set first, and 42.7 is cut to 42, not
    // rounded to 43.
    EXPECT_EQ(screens_.achievementRows(), (std::vector<Row>{{"AR 350", "LOCKED", false},
                                                            {"FX-16 UNLOCKED", "UNLOCKED", true},
                                                            {"PHOENIX", "LOCKED 42%", false}}));
}

TEST_F(GameServicesScreensTest, AScreenOpensClosesWithItsButtonAndOpensAgainAtTheNextPress) {
    services_.reportScore(120, "board.best", {});
    // The call only makes the request; the screen is checked after the next frame has run.
    services_.showLeaderboardUI();
    w_.frame();
    ASSERT_TRUE(screens_.showing(GameServicesScreen::Leaderboard));
    auto texts = textsOf(GameServicesScreens::kLeaderboardName);
    EXPECT_TRUE(has(texts, "LEADERBOARD"));
    EXPECT_TRUE(has(texts, engine::LocalGameServices::kPlayerName));
    EXPECT_TRUE(has(texts, "BEST SCORE"));
    EXPECT_TRUE(has(texts, "120"));

    // The second round shows that a reopened screen closes and opens just as the first one did.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        engine::Button* close = closeButtonOf(GameServicesScreens::kLeaderboardName);
        ASSERT_NE(close, nullptr);
        close->click();
        w_.frame();
        EXPECT_FALSE(screens_.showing(GameServicesScreen::Leaderboard));
        // No request is left after closing, so the reopening below comes from the new call alone.
        EXPECT_TRUE(services_.overlayRequests().empty());
        w_.frame();  // the objects go at the end of the frame that took the screen down
        EXPECT_EQ(w_.engine().find(GameServicesScreens::kLeaderboardName), nullptr);

        // The scores 121 and 122 each beat the stored best; a lower one would leave the shown text
        // unchanged.
        services_.reportScore(120 + press, "board.best", {});
        services_.showLeaderboardUI();
        w_.frame();
        ASSERT_TRUE(screens_.showing(GameServicesScreen::Leaderboard));
        EXPECT_TRUE(has(textsOf(GameServicesScreens::kLeaderboardName), std::to_string(120 + press)))
            << "the screen shows the store as it is at this opening";
    }
}

TEST_F(GameServicesScreensTest, EscapeClosesTheScreenOnTop) {
    services_.showLeaderboardUI();
    w_.frame();
    services_.showAchievementsUI();
    w_.frame();
    w_.frame();  // laid out, as the player sees them
    ASSERT_TRUE(screens_.showing(GameServicesScreen::Achievements));
    engine::RawInput escape;
    escape.keysHeld.push_back(engine::Key::Escape);
    w_.input().push(escape);
    // An input with no keys held follows, so Escape is released again after its press.
    w_.input().push({});
    w_.frames(3);
    EXPECT_FALSE(screens_.showing(GameServicesScreen::Achievements));
    EXPECT_TRUE(screens_.showing(GameServicesScreen::Leaderboard)) << "one Escape, one screen";
}

TEST_F(GameServicesScreensTest, TwoScreensOpenTogetherTheLaterOnTopAndCloseApart) {
    services_.reportProgress("ach.fx16", 100, {});
    services_.showLeaderboardUI();
    w_.frame();
    services_.showAchievementsUI();
    w_.frame();
    ASSERT_TRUE(screens_.showing(GameServicesScreen::Leaderboard));
    ASSERT_TRUE(screens_.showing(GameServicesScreen::Achievements));
    // The lookups are not checked for null, so this may be called only while the named screen is
    // open, as the two assertions above ensure.
    auto order = [&](const char* name) { return w_.engine().find(name)->getComponent<engine::Canvas>()->sortingOrder; };
    EXPECT_GT(order(GameServicesScreens::kAchievementsName), order(GameServicesScreens::kLeaderboardName));
    // Three achievements are set up by the fixture and only ach.fx16 has reached 100.
    EXPECT_TRUE(has(textsOf(GameServicesScreens::kAchievementsName), "1 of 3 unlocked"));

    closeButtonOf(GameServicesScreens::kAchievementsName)->click();
    w_.frames(2);
    EXPECT_FALSE(screens_.showing(GameServicesScreen::Achievements));
    EXPECT_TRUE(screens_.showing(GameServicesScreen::Leaderboard));
    // Looks for the objects as well as the showing state, since closing one screen must not take
    // down the other's.
    EXPECT_NE(w_.engine().find(GameServicesScreens::kLeaderboardName), nullptr);
}

}  // namespace
