// The road player flies the tutorial scene as a new player would, through the input layer and
// on the real physics: it answers every lesson's panel with its button, passes the eight
// numbered rings in order without a restart, and ends with PLAY, which stores "tut" = 1 and
// goes on to "main" at full speed; the flight pays nothing and keeps no score. An idle player
// waits at the opening panel, held; one who answers the panels but never steers fails and the
// tutorial starts over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/tutorial_controller.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "players/panel_reader.h"
#include "players/road_player.h"
#include "progress/progress_keys.h"
#include "support/progress_and_services.h"
#include "support/test_world.h"
#include "support/whole_game.h"

namespace {

struct TutorialOutcome {
    std::vector<std::string> lessons;  // lesson panels in the order they opened
    int restarts = 0;                  // times the reset panel came up
    int rings = 0;                     // numbered rings passed in the last flight
    std::string sceneAtEnd;
    float timeScaleAtEnd = 0.f;
    double seconds = 0;                // unscaled
    double gameSeconds = 0;
    bool heldAtEnd = false;
    int tut = 0, coins = 0, best = 0;
};

class ActiveWatch {
public:
    explicit ActiveWatch(engine::Engine& e) : engine_(e) {}
    bool active(const std::string& name) { return engine_.find(name) != nullptr; }

private:
    engine::Engine& engine_;
};

// Plays "Tutorial" with `input` until "main" is loaded or `limit` seconds of real time pass.
TutorialOutcome fly(std::uint64_t seed, engine::InputSource* input, double limit) {
    testing_support::expectWholeGameLabel();
    TutorialOutcome out;
    testing_support::ProgressAndServices saved;
    {
        engine::PhysicsWorld physics;
        testing_support::TestWorld w;
        w.engine().addSubsystem(physics);
        w.engine().random().seed(seed);
        w.inputSystem().setSource(input);
        EXPECT_TRUE(w.loadScene("Tutorial"));
        ActiveWatch watch(w.engine());
        std::vector<bool> open(Skyrig::PointIntro::kNumberedRings + 1, false);
        bool resting = false;
        while (w.engine().scenes().activeSceneName() == "Tutorial" && w.engine().time().unscaledTime < limit) {
            w.frame();
            for (int i = 1; i <= Skyrig::PointIntro::kNumberedRings; ++i) {
                const std::string name = "Lesson" + std::to_string(i);
                const bool now = watch.active(name);
                if (now && !open[static_cast<std::size_t>(i)]) out.lessons.push_back(name);
                open[static_cast<std::size_t>(i)] = now;
            }
            const bool rest = watch.active("Restart");
            if (rest && !resting) ++out.restarts;
            resting = rest;
            if (auto* p = w.engine().findObjectOfType<Skyrig::PointIntro>()) {
                out.rings = p->displayScore;
            }
        }
        out.sceneAtEnd = w.engine().scenes().activeSceneName();
        out.timeScaleAtEnd = engine::Time::timeScale();
        out.seconds = w.engine().time().unscaledTime;
        out.gameSeconds = w.engine().time().time;
        out.heldAtEnd = engine::Time::held();
        w.inputSystem().setSource(nullptr);
        w.engine().removeSubsystem(physics);
    }
    out.tut = Skyrig::read(Skyrig::Tut);
    out.coins = Skyrig::read(Skyrig::Coins);
    out.best = Skyrig::read(Skyrig::Highscore);
    return out;
}

TEST(TutorialFlightTest, TheRoadPlayerFliesEveryLessonInOrderAndEndsTheTutorial) {
    const std::vector<std::string> allLessons{"Lesson1", "Lesson2", "Lesson3", "Lesson4",
                                              "Lesson5", "Lesson6", "Lesson7", "Lesson8"};
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        Skyrig::RoadPlayer player(std::make_shared<Skyrig::RoadTally>());
        const TutorialOutcome t = fly(seed, &player, 600.0);
        EXPECT_EQ(t.lessons, allLessons);
        EXPECT_EQ(t.restarts, 0);
        EXPECT_EQ(t.sceneAtEnd, "main");
        EXPECT_EQ(t.tut, 1);
        EXPECT_EQ(t.timeScaleAtEnd, 1.f);
        EXPECT_EQ(t.rings, 8 + 2 * 5) << "each numbered ring and both gold rings";
        EXPECT_EQ(t.coins, 0);
        EXPECT_EQ(t.best, 0);
    }
}

TEST(TutorialFlightTest, TheRoadPlayerToldToSkipItSkipsItAtTheOpeningPanel) {
    Skyrig::RoadPlayer player(std::make_shared<Skyrig::RoadTally>(), true);
    const TutorialOutcome t = fly(1, &player, 600.0);
    EXPECT_TRUE(t.lessons.empty());
    EXPECT_EQ(t.sceneAtEnd, "main");
    EXPECT_EQ(t.tut, 1);
    EXPECT_EQ(t.timeScaleAtEnd, 1.f);
    // The opening panel comes after 1 s and is read for half a second, the game held.
    EXPECT_LT(t.seconds, 3.0);
}

TEST(TutorialFlightTest, AnIdlePlayerWaitsAtTheOpeningPanelAndLosesNothing) {
    // No finger, no mouse, no button: the opening panel holds the game as long as it is up.
    engine::ScriptedInput idle;
    const TutorialOutcome t = fly(1, &idle, 60.0);
    EXPECT_EQ(t.restarts, 0);
    EXPECT_TRUE(t.lessons.empty());
    EXPECT_TRUE(t.heldAtEnd);
    EXPECT_LT(t.gameSeconds, 1.1) << "the game ran on behind the opening panel";
    EXPECT_EQ(t.sceneAtEnd, "Tutorial");
    EXPECT_EQ(t.tut, 0);
}

TEST(TutorialFlightTest, APlayerWhoAnswersEveryPanelButNeverSteersFailsAndStartsOver) {
    // Straight on, through the first ring only (its lesson answered), until the bar runs out.
    Skyrig::PanelReader reader(std::make_unique<engine::ScriptedInput>());
    const TutorialOutcome t = fly(1, &reader, 240.0);
    EXPECT_GE(t.restarts, 2);
    // Each new flight passes the first ring again, and no other.
    EXPECT_GE(t.lessons.size(), 2u);
    for (const std::string& lesson : t.lessons) EXPECT_EQ(lesson, "Lesson1");
    EXPECT_EQ(t.sceneAtEnd, "Tutorial");
    EXPECT_EQ(t.tut, 0);
    EXPECT_EQ(t.coins, 0);
}

}  // namespace
