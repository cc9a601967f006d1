// The daily course's own best in the real "main" scene: a game of the day's course shows the
// day and its best, keeps the day's best as soon as the score passes it (a best kept for
// another day counts for nothing), and posts it once, at game over, to the day's own board; a
// game of a launch's course shows no badge and keeps nothing of the day's.
#include <gtest/gtest.h>

#include "game/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/text.h"
#include "progress/progress_keys.h"
#include "runs/course.h"
#include "runs/daily_board.h"
#include "support/progress_and_services.h"
#include "support/test_world.h"

namespace {

class DailyGame : public testing_support::ProgressAndServices {
public:
    explicit DailyGame(const std::string& course) {
        Skyrig::write(Skyrig::Done, 1);
        Skyrig::Course::setCurrent({course, 77}, 1);
        w.engine().addSubsystem(physics);
        loaded = w.loadScene("main");
        point = w.engine().findObjectOfType<Skyrig::Point>();
        // Inactive until a daily game shows it, so looked for among every object.
        for (const auto& o : w.engine().allObjects())
            if (o->name() == "DailyBadge") badge = o.get();
        w.frame();
    }
    ~DailyGame() { w.engine().removeSubsystem(physics); }
    std::vector<engine::GameServicesCall> posts() const { return gameServices.callsOf(engine::GameServicesCall::Op::ReportScore); }
    std::string label() const { return badge ? badge->getComponent<engine::Text>()->text : ""; }

    engine::LogMute quiet;
    engine::PhysicsWorld physics;
    testing_support::TestWorld w;
    bool loaded = false;
    Skyrig::Point* point = nullptr;
    engine::SceneObject* badge = nullptr;
};

TEST(DailyBoardTest, TheDaysBestIsKeptAsItIsPassedAndPostedToTheDaysBoardAtTheEnd) {
    // Yesterday's best is no best of today's.
    Skyrig::writeTogether({{Skyrig::DailyCourseDay, 20250531}, {Skyrig::DailyCourseBest, 80}});
    DailyGame g("daily 2025-06-01");
    ASSERT_TRUE(g.loaded && g.point && g.badge);
    EXPECT_TRUE(g.badge->activeInHierarchy());
    EXPECT_EQ(g.label(), "DAILY 2025-06-01  BEST 0");
    g.point->displayScore = 4;
    g.w.frame();
    EXPECT_EQ(Skyrig::read(Skyrig::DailyCourseDay), 20250601);
    EXPECT_EQ(Skyrig::read(Skyrig::DailyCourseBest), 4);
    EXPECT_EQ(g.label(), "DAILY 2025-06-01  BEST 4");
    EXPECT_TRUE(g.posts().empty() || g.posts().back().id.find("daily") == std::string::npos);
    // The game is over: the day's best goes to the day's board, once.
    g.point->Retrymenu->setActive(true);
    g.w.frames(3);
    int daily = 0;
    for (const auto& p : g.posts())
        if (p.id == "local.daily.2025-06-01") {
            ++daily;
            EXPECT_EQ(p.score, 4);
        }
    EXPECT_EQ(daily, 1);
}

TEST(DailyBoardTest, ALaunchsCourseHasNoBadgeAndKeepsNothingOfTheDays) {
    DailyGame g("");
    ASSERT_TRUE(g.loaded && g.point && g.badge);
    EXPECT_FALSE(g.badge->activeInHierarchy());
    g.point->displayScore = 9;
    g.point->Retrymenu->setActive(true);
    g.w.frames(3);
    EXPECT_EQ(Skyrig::read(Skyrig::DailyCourseBest), 0);
    for (const auto& p : g.posts()) EXPECT_EQ(p.id.find("daily"), std::string::npos) << p.id;
}

}  // namespace
