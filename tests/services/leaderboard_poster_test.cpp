// The leaderboard behaviour: follows the saved best score every frame, posts it unless it is 0,
// and opens the leaderboard screen.
#include "services/leaderboard_poster.h"

#include <gtest/gtest.h>

#include "platform/core/locator.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/deployment.h"
#include "platform/services/local_game_services.h"
#include "platform/services/recording_game_services.h"
#include "platform/services/services.h"
#include "platform/services/services_test_util.h"
#include "support/test_world.h"

namespace {
using Op = engine::GameServicesCall::Op;

constexpr const char* kLeaderboardScene =
    R"({"objects": [{"name": "Plane", "components": [{"type": "GPGSLeaderboard"}]}]})";

class GPGSLeaderboardTest : public ::testing::Test {
protected:
    // The body runs after every member is built, so deployment_ is already installed when the
    // value goes in.
    GPGSLeaderboardTest() { deployment_.set("gameServices.leaderboard_highscore", "board/Highscore 01"); }

    Skyrig::GPGSLeaderboard& load() {
        // A wrong root count is only an EXPECT, so the code goes on; at(0) then throws on an empty
        // result instead of reading past its end.
        auto roots = world_.loadText(kLeaderboardScene);
        EXPECT_EQ(roots.size(), 1u);
        return *roots.at(0)->getComponent<Skyrig::GPGSLeaderboard>();
    }

    // Declaration order matters: each store comes before the guard that takes its address, and
    // world_ comes last, so it is destroyed first, while the stores and services are still
    // installed.
    std::unique_ptr<engine::PrefsStore> prefs_ = engine::PrefsStore::inMemory();
    engine::Installed<engine::PrefsStore> prefsInstalled_{prefs_.get()};
    engine::DeploymentSettings deployment_;
    engine::Installed<engine::DeploymentSettings> deploymentInstalled_{&deployment_};
    engine::RecordingGameServices services_;
    engine::ScopedServices installed_{nullptr, &services_};
    testing_support::TestWorld world_;
};

TEST_F(GPGSLeaderboardTest, PostsTheSavedBestScoreUnlessItIsZero) {
    struct Case {
        int stored;
        bool posted;
    };
    // Zero is the one value not posted, with 1 as its nearest neighbour. 2147483647 is the largest
    // 32-bit int and must reach the 64-bit score unchanged.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{57, true}, Case{2147483647, true}}) {
        // Forgets the calls of the previous round, so the count below belongs to this case alone.
        services_.clear();
        engine::Prefs::setInt("Highscore", c.stored);
        auto& board = load();
        world_.frames(2);
        EXPECT_EQ(board.highscr, c.stored);
        board.UpdateLeaderboard();
        // The second call, with the score unchanged, must post again: two posts are expected, not
        // one.
        board.UpdateLeaderboard();
        const auto posts = services_.callsOf(Op::ReportScore);
        if (!c.posted) {
            EXPECT_TRUE(posts.empty()) << c.stored;
        } else {
            // An ASSERT, because posts[0] is read next and must exist.
            ASSERT_EQ(posts.size(), 2u) << c.stored;
            EXPECT_EQ(posts[0].score, std::int64_t{c.stored});
            EXPECT_EQ(posts[0].id, "board/Highscore 01");  // exactly as the deployment stores it
            EXPECT_TRUE(posts[0].hasCallback);
        }
        // Every round loads the scene anew, so this round's object is removed before the next case
        // begins.
        world_.engine().destroy(board.object());
        world_.frame();
    }
}

TEST_F(GPGSLeaderboardTest, AFirstLaunchNeverPostsEvenBeforeItsFirstFrame) {
    auto& board = load();  // no frame yet: highscr is still its default
    // With no frame run, nothing has been read from the preferences; the default counts as 0 and
    // the call posts nothing.
    board.UpdateLeaderboard();
    EXPECT_EQ(services_.count(Op::ReportScore), 0u);
}

TEST_F(GPGSLeaderboardTest, ThePostedScoreIsTheOneReadAtTheLastFrame) {
    engine::Prefs::setInt("Highscore", 10);
    auto& board = load();
    world_.frame();
    // The behaviour copies the preference during a frame, so it still holds 10 here. The first
    // post is therefore 10, and 12 goes out only after the next frame.
    engine::Prefs::setInt("Highscore", 12);  // a new best in this frame, after the behaviour's step
    board.UpdateLeaderboard();
    world_.frame();
    board.UpdateLeaderboard();
    const auto posts = services_.callsOf(Op::ReportScore);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].score, 10);
    EXPECT_EQ(posts[1].score, 12);
}

TEST_F(GPGSLeaderboardTest, TheButtonsAreBoundByName) {
    // The score must not be 0, or UpdateLeaderboard would post nothing and the count of one below
    // would fail.
    engine::Prefs::setInt("Highscore", 3);
    auto& board = load();
    world_.frame();
    const engine::TypeInfo* type = engine::TypeRegistry::global().find("GPGSLeaderboard");
    ASSERT_NE(type, nullptr);
    // Called through the registered names and not the C++ methods, so a changed registration fails
    // here even though the code still compiles.
    type->operations.at("Openleaderboard")(board);
    type->operations.at("UpdateLeaderboard")(board);
    EXPECT_EQ(services_.count(Op::ShowLeaderboardUI), 1u);
    EXPECT_EQ(services_.count(Op::ReportScore), 1u);
}

TEST(GPGSLeaderboardLocalTest, TheLocalLeaderboardKeepsTheBestPostedAcrossRuns) {
    services_test::TempDir dir;
    auto prefs = engine::PrefsStore::inMemory();
    {
        const engine::Installed<engine::PrefsStore> prefsInstalled(prefs.get());
        for (int best : {25, 18, 31}) {  // one run each; the store holds whatever that run read
            // Services and world are built anew for each run over the same folder, so a best score
            // can pass from run to run only through that folder.
            engine::LocalGameServices services(dir.path());
            engine::ScopedServices installed(nullptr, &services);
            testing_support::TestWorld world;
            engine::Prefs::setInt("Highscore", best);
            auto roots = world.loadText(kLeaderboardScene);
            ASSERT_EQ(roots.size(), 1u);
            world.frame();
            roots[0]->getComponent<Skyrig::GPGSLeaderboard>()->UpdateLeaderboard();
        }
    }
    // A fourth instance that has posted nothing itself: the 31 it reports must come from what the
    // earlier runs left in the folder.
    engine::LocalGameServices later(dir.path());
    EXPECT_EQ(later.bestScore(engine::Deployment::get("gameServices.leaderboard_highscore")), 31);
}

}  // namespace
