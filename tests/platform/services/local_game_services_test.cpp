// The local game services: answers come on the next frame like a real platform's, reports are
// kept in the data folder's file, and the two screens become overlay requests.
#include "platform/services/local_game_services.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "services_test_util.h"

namespace {
using engine::GameServicesScreen;
using engine::LocalGameServices;
using engine::LogCapture;
using services_test::TempDir;

// An engine with the backend plugged into its frame loop.
class LocalGameServicesTest : public ::testing::Test {
protected:
    // Once added, services_ gets its turn in eng_.runFrame, which is where queued answers are
    // handed out. The body runs after all members are built, so the services are ready when the
    // engine gets them.
    LocalGameServicesTest() { eng_.addSubsystem(services_); }
    // Members are destroyed in reverse order, services_ before eng_, so the engine has to let go
    // of the services here.
    ~LocalGameServicesTest() override { eng_.removeSubsystem(services_); }

    // Has to stay above services_, whose initializer uses its path.
    TempDir dir_;
    engine::Engine eng_;
    LocalGameServices services_{dir_.path()};
};

TEST_F(LocalGameServicesTest, SignInSucceedsOnTheNextFrameNeverInsideTheCall) {
    std::vector<bool> answers;
    EXPECT_FALSE(services_.isSignedIn());
    services_.authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    eng_.runFrame(1.f / 60.f);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(services_.isSignedIn());
    eng_.runFrame(1.f / 60.f);
    EXPECT_EQ(answers.size(), 1u);  // once
}

TEST_F(LocalGameServicesTest, ACallbackPassedFromACallbackWaitsForTheFrameAfter) {
    int frameOfSecond = -1;
    services_.authenticate([&](bool) {
        // Frame 1 delivers the sign-in answer, which queues this score's answer; frame 2 delivers
        // that, so frameCount is read as 2. The -1 in between shows it wasn't run in the same
        // pass.
        services_.reportScore(5, "board", [&](bool) { frameOfSecond = static_cast<int>(eng_.time().frameCount); });
    });
    eng_.runFrame(1.f / 60.f);
    EXPECT_EQ(frameOfSecond, -1);
    eng_.runFrame(1.f / 60.f);
    EXPECT_EQ(frameOfSecond, 2);
}

TEST_F(LocalGameServicesTest, ReportsAreKeptInTheDataFolderAndAnsweredNextFrame) {
    std::vector<bool> answers;
    auto answer = [&](bool ok) { answers.push_back(ok); };
    services_.reportScore(30, "board", answer);
    // The answer tells whether the report was acceptable, not whether it was a new best: the
    // store's submitScore returns false for a lower score, yet the callback gets true.
    services_.reportScore(10, "board", answer);  // below the best: a good report that changes nothing
    services_.reportScore(3, "", answer);        // no leaderboard
    services_.reportProgress("ach", 100.0, nullptr);
    services_.reportProgress("", 100.0, answer);
    EXPECT_EQ(services_.bestScore("board"), 30);  // saved before the call returned
    EXPECT_TRUE(answers.empty());
    eng_.runFrame(1.f / 60.f);
    // Five reports give four answers, in call order, because the ach report passed no callback.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false}));

    LocalGameServices later(dir_.path());
    EXPECT_EQ(later.store().file(), dir_.path() / "game_services.sqlite");
    EXPECT_EQ(later.bestScore("board"), 30);
    EXPECT_TRUE(later.isUnlocked("ach"));
    EXPECT_FALSE(later.bestScore("").has_value());
}

TEST_F(LocalGameServicesTest, AnUnlockIsLoggedOnce) {
    LogCapture capture;
    services_.reportProgress("ach", 40.0, nullptr);
    EXPECT_FALSE(services_.isUnlocked("ach"));
    services_.reportProgress("ach", 100.0, nullptr);
    // Progress is at 100 already, so this report unlocks nothing and logs no second line.
    services_.reportProgress("ach", 100.0, nullptr);
    EXPECT_TRUE(services_.isUnlocked("ach"));
    EXPECT_EQ(capture.count("game services: achievement ach unlocked"), 1u);
}

TEST_F(LocalGameServicesTest, TheScreensBecomeOverlayRequestsWithALogLine) {
    LogCapture capture;
    services_.showLeaderboardUI();
    services_.showAchievementsUI();
    // A screen that is already requested is neither listed twice nor logged again.
    services_.showLeaderboardUI();  // already up
    EXPECT_EQ(services_.overlayRequests(),
              (std::vector<GameServicesScreen>{GameServicesScreen::Leaderboard, GameServicesScreen::Achievements}));
    EXPECT_EQ(capture.count("game services: showing the leaderboard screen"), 1u);
    EXPECT_EQ(capture.count("game services: showing the achievements screen"), 1u);

    services_.dismissOverlay(GameServicesScreen::Leaderboard);
    EXPECT_EQ(services_.overlayRequests(), std::vector<GameServicesScreen>{GameServicesScreen::Achievements});
    services_.showLeaderboardUI();  // shown again once dismissed
    EXPECT_EQ(capture.count("game services: showing the leaderboard screen"), 2u);
}

TEST_F(LocalGameServicesTest, DebugLoggingTellsEachReport) {
    LogCapture capture;
    services_.reportScore(8, "board", nullptr);
    EXPECT_FALSE(capture.containsSubstring("score 8"));
    services_.setDebugLogEnabled(true);
    // 9 beats the 8 kept before, hence the new best in the line.
    services_.reportScore(9, "board", nullptr);
    EXPECT_TRUE(capture.contains("game services: score 9 on board (a new best)"));
}

TEST_F(LocalGameServicesTest, SetUpAndActivationAreRemembered) {
    EXPECT_FALSE(services_.isInitialized());
    services_.initializeInstance(engine::GameServicesClientConfiguration::defaultConfiguration());
    EXPECT_TRUE(services_.isInitialized());
    // Setting up and activating are separate: the first doesn't imply the second.
    EXPECT_FALSE(services_.isActive());
    // activate gives back the backend itself, not a new object.
    EXPECT_EQ(services_.activate(), &services_);
    EXPECT_TRUE(services_.isActive());
}

TEST(LocalGameServicesSignInTest, EachRunThatSignsInIsCountedInTheFile) {
    TempDir dir;
    for (int run = 0; run < 2; ++run) {
        LocalGameServices services(dir.path());
        services.authenticate(nullptr);
        services.authenticate(nullptr);  // the same run, signed in already
        // There is no engine in this test, so the pending answers are asked for directly. A null
        // callback leaves nothing to deliver, hence 0.
        EXPECT_EQ(services.deliverPending(), 0u);  // no callbacks were given
    }
    // Four authenticate calls over two runs count as 2, one for each run.
    EXPECT_EQ(LocalGameServices(dir.path()).store().signInCount(), 2);
}

}  // namespace
