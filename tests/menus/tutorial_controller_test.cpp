// The tutorial's flight controller on a small scene of its own: the opening panel, the
// numbered rings with their panels, the game held while a panel is up, the bonus and the 13.5 s cap, the three
// ways a flight fails and the one reload they lead to, and the buttons that end the tutorial.
// Nothing in the tutorial pays coins or keeps a best score.
#include "menus/tutorial_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menu_world.h"
#include "platform/effects/animation.h"
#include "platform/effects/particle_effect.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/ui/image.h"

namespace {

using menus_test::MenuWorld;
using Skyrig::PointIntro;

constexpr engine::Color kGreen = engine::Color::fromBytes(36, 193, 39, 255);
constexpr engine::Color kAmber = engine::Color::fromBytes(246, 188, 21, 255);
constexpr engine::Color kRed = engine::Color::fromBytes(236, 66, 34, 255);

std::string ring(int n) {
    const std::string tag = "Ring" + std::to_string(n);
    return R"({ "name": ")" + tag + R"(", "tag": ")" + tag + R"(",
      "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "Animation", "times": [0, 0.5] } ] },)";
}

// The aircraft with its controller, the bar, the labels, the effects, the panels (all closed),
// the numbered rings, a plain "Ring", a bonus, an "obs" trigger and "Finish" ground.
std::string tutorialScene() {
    std::string s = R"({ "objects": [
  { "name": "AudioLibrary", "components": [ { "type": "AudioManager" } ] },
  { "name": "Aircraft", "components": [ { "type": "BoxCollider" },
      { "type": "PointIntro", "maxTime": 9, "addtime": 3, "scoreUI": "ScoreLabel", "Score2": "Score2Label", "rest": "Rest",
        "red": "Red", "yellow": "Yellow", "flame": "Flame", "zeroth": "Zeroth", "readytoflyy": "Ready",
        "firstIns": "P1", "secondIns": "P2", "thirdIns": "P3", "fourthIns": "P4", "fifthIns": "P5", "sixthIns": "P6",
        "seventhIns": "P7", "enghtIns": "P8" } ] },
  { "name": "Bar", "components": [ { "type": "Image" } ] },
  { "name": "ScoreLabel", "components": [ { "type": "Text" } ] },
  { "name": "Score2Label", "components": [ { "type": "Text" } ] },
  { "name": "Red", "components": [ { "type": "ParticleEffect" } ] },
  { "name": "Yellow", "components": [ { "type": "ParticleEffect" } ] },
  { "name": "Flame", "components": [ { "type": "ParticleEffect" } ] },
  { "name": "Zeroth", "active": false }, { "name": "Ready", "active": false }, { "name": "Rest", "active": false },
  { "name": "P1", "active": false }, { "name": "P2", "active": false }, { "name": "P3", "active": false },
  { "name": "P4", "active": false }, { "name": "P5", "active": false }, { "name": "P6", "active": false },
  { "name": "P7", "active": false }, { "name": "P8", "active": false },)";
    for (int n = 1; n <= 8; ++n) s += ring(n);
    s += R"(
  { "name": "Plain", "tag": "Ring", "components": [ { "type": "BoxCollider", "isTrigger": true } ] },
  { "name": "Bonus", "tag": "bonus",
    "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "Animation", "times": [0, 0.5] } ] },
  { "name": "Obs", "tag": "obs", "components": [ { "type": "BoxCollider", "isTrigger": true } ] },
  { "name": "Ground", "tag": "Finish", "components": [ { "type": "BoxCollider" } ] }
] })";
    return s;
}

class PointIntroTest : public ::testing::Test, public MenuWorld {
protected:
    PointIntro* intro = nullptr;

    // Loads the tutorial over a stored best score and balance and runs its first frame.
    void start(int best = 0, int coins = 0) {
        put("Highscore", best);
        put("coins", coins);
        ASSERT_TRUE(open("Tutorial", tutorialScene()));
        intro = byName("Aircraft").getComponent<PointIntro>();
        ASSERT_NE(intro, nullptr);
        w.frame();
    }
    void enter(const std::string& name) { intro->onTriggerEnter(*byName(name).getComponent<engine::Collider>()); }
    void crash(const std::string& into) {
        engine::Collision c;
        c.object = &byName(into);
        c.collider = c.object->getComponent<engine::Collider>();
        intro->onCollisionEnter(c);
    }
    int reloads() {
        const auto a = asked();
        return static_cast<int>(std::count(a.begin(), a.end(), "Tutorial")) - 1;  // less the first load
    }
    int effectPlays(const std::string& name) { return byName(name).getComponent<engine::ParticleEffect>()->playCount(); }
    int animationPlays(const std::string& name) { return byName(name).getComponent<engine::Animation>()->playCount(); }
    engine::Image& bar() { return *byName("Bar").getComponent<engine::Image>(); }
};

TEST_F(PointIntroTest, TheOpeningPanelComesAfterOneSecondAndHoldsTheGameUntilAnswered) {
    start();
    EXPECT_EQ(intro->timebar.get(), &bar());
    EXPECT_FLOAT_EQ(intro->lastTime, 9.f);
    w.runUntil([&] { return w.engine().time().time >= 0.95; }, 2.0);
    EXPECT_FALSE(active("Zeroth"));
    EXPECT_FALSE(engine::Time::held());
    w.runUntil([&] { return active("Zeroth"); }, 2.0);
    EXPECT_NEAR(w.engine().time().time, 1.0, 0.02);
    EXPECT_TRUE(intro->lessonUp());
    // Ten seconds of reading: the bar stays where it was and nothing starts the flight over.
    w.frame();
    const float left = intro->timeLeft;
    w.frames(600);
    EXPECT_FLOAT_EQ(intro->timeLeft, left);
    EXPECT_FALSE(active("Rest"));
    intro->backtonormal();
    EXPECT_FALSE(intro->lessonUp());
    EXPECT_FALSE(engine::Time::held());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    w.frames(60);
    EXPECT_NEAR(intro->timeLeft, left - 1.f, 0.02f);
}

TEST_F(PointIntroTest, EachNumberedRingScoresOpensItsPanelAndHoldsTheGame) {
    struct Case {
        const char* ring;
        const char* panel;  // null: the ring opens nothing and holds nothing
        int score;
    } cases[] = {
        {"Ring1", "P1", 1}, {"Ring2", "P2", 2}, {"Ring3", "P3", 3}, {"Ring4", "P4", 4},
        {"Ring5", "P5", 5}, {"Ring6", "P6", 6}, {"Ring7", "P7", 7}, {"Ring8", "P8", 8},
        {"Plain", nullptr, 8},  // the game's plain ring is nothing here
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ring);
        intro->backtonormal();
        intro->timeLeft = 4.f;
        enter(c.ring);
        EXPECT_EQ(intro->displayScore, c.score);
        EXPECT_EQ(label("ScoreLabel"), c.score == 0 ? "" : std::to_string(c.score));
        EXPECT_EQ(engine::Time::held(), c.panel != nullptr);
        if (c.panel) {
            EXPECT_TRUE(active(c.panel));
            EXPECT_FLOAT_EQ(intro->timeLeft, 7.f);  // addtime 3
            EXPECT_EQ(animationPlays(c.ring), 1);
            EXPECT_EQ(effectPlays("Red"), c.score);
        } else {
            EXPECT_FLOAT_EQ(intro->timeLeft, 4.f);
            EXPECT_EQ(effectPlays("Red"), 8);
        }
    }
    EXPECT_EQ(log.count("Sound: Tin not found!"), 8u);  // asked of the sound library, once a ring
    w.frame();
    EXPECT_EQ(label("Score2Label"), "8");
    EXPECT_FALSE(active("Rest"));
}

TEST_F(PointIntroTest, ABonusWithTwoSecondsLeftGivesFifteenCappedAtTheNextFrame) {
    start();
    intro->timeLeft = 2.f;
    enter("Bonus");
    EXPECT_EQ(intro->displayScore, 5);
    EXPECT_EQ(label("ScoreLabel"), "5");
    EXPECT_FLOAT_EQ(intro->timeLeft, 15.f);
    EXPECT_EQ(animationPlays("Bonus"), 1);
    EXPECT_EQ(effectPlays("Yellow"), 1);
    EXPECT_EQ(effectPlays("Flame"), 1);
    EXPECT_EQ(log.count("Sound: Tin2 not found!"), 1u);
    EXPECT_FALSE(engine::Time::held());  // a bonus opens no panel
    w.frame();
    EXPECT_FLOAT_EQ(intro->timeLeft, PointIntro::kMaxTimeLeft);
}

TEST_F(PointIntroTest, TheBarsColourAndFillFollowTheTimeLeft) {
    start();
    engine::Time::setTimeScale(0.f);  // the bar is tested on exactly the value set
    struct Case {
        float timeLeft;
        engine::Color colour;
    } cases[] = {{9.f, kGreen}, {4.51f, kGreen}, {4.5f, kAmber}, {3.5f, kAmber}, {3.f, kAmber}, {2.99f, kRed}, {0.5f, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeLeft);
        intro->timeLeft = c.timeLeft;
        w.frame();
        EXPECT_EQ(bar().color, c.colour);
        EXPECT_FLOAT_EQ(bar().fillAmount, c.timeLeft / 9.f);
    }
}

TEST_F(PointIntroTest, EveryFailureShowsTheResetPanelAndReloadsAfterTwoSeconds) {
    for (const std::string what : {"Finish", "obs", "empty bar"}) {
        SCOPED_TRACE(what);
        MenuWorld::loads.clear();
        start();
        w.runUntil([&] { return active("Zeroth"); }, 2.0);  // past the opening panel's routine
        intro->backtonormal();
        if (what == "Finish") crash("Ground");
        if (what == "obs") enter("Obs");
        if (what == "empty bar") {
            intro->timeLeft = 0.001f;
            w.frame();  // below zero now; the restart starts from the next frame on, every frame
        }
        const double from = w.engine().time().time;
        EXPECT_TRUE(active("Rest") || what == "empty bar");
        w.frame();
        EXPECT_TRUE(active("Rest"));
        w.runUntil([&] { return w.engine().time().time - from >= 1.95; }, 10.0);
        EXPECT_EQ(reloads(), 0);
        w.runUntil([&] { return reloads() > 0; }, 10.0);
        EXPECT_NEAR(w.engine().time().time - from, 2.0, 0.05);
        // The reload ends every other restart under way: one reload, and a fresh flight.
        w.frames(30);
        EXPECT_EQ(reloads(), 1);
        auto* fresh = byName("Aircraft").getComponent<PointIntro>();
        EXPECT_EQ(fresh->displayScore, 0);
        EXPECT_FALSE(active("Rest"));
    }
}

TEST_F(PointIntroTest, ThePlayerGetsReadyAfterOneAndAHalfSeconds) {
    start();
    w.runUntil([&] { return active("Zeroth"); }, 2.0);
    intro->backtonormal();
    const double from = w.engine().time().time;
    intro->startready();
    w.runUntil([&] { return active("Ready"); }, 3.0);
    EXPECT_NEAR(w.engine().time().time - from, 1.5, 0.02);
    EXPECT_TRUE(engine::Time::held());
}

TEST_F(PointIntroTest, ATutorialStartsAtFullSpeedWhateverTheSceneBeforeLeft) {
    engine::Time::setTimeScale(0.05f);
    start();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(PointIntroTest, EndingOrSkippingStoresTheTutorialAsDoneAndGoesOnAtFullSpeed) {
    // The buttons' operations as plain functions (GCC's alignment sanitizer misreads a call
    // through a pointer to member function as a member access at a misaligned address).
    struct Case {
        const char* button;
        void (*press)(PointIntro&);
    } cases[] = {{"EndTuturial", [](PointIntro& p) { p.EndTuturial(); }}, {"Skip", [](PointIntro& p) { p.Skip(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuWorld::loads.clear();
        put("tut", 0);
        start(7, 120);
        enter("Ring1");  // under the first panel, the game held
        c.press(*intro);
        EXPECT_EQ(stored("tut"), 1);
        EXPECT_FALSE(engine::Time::held());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
        w.frame();
        EXPECT_EQ(asked().back(), "main");
        EXPECT_EQ(stored("Highscore"), 7);
        EXPECT_EQ(stored("coins"), 120);
    }
}

TEST_F(PointIntroTest, NothingInTheTutorialTouchesTheBestScoreOrTheCoins) {
    start(3, 50);
    for (int n = 1; n <= 8; ++n) enter("Ring" + std::to_string(n));
    enter("Bonus");
    intro->backtonormal();  // the last lesson answered
    w.frames(10);
    EXPECT_EQ(intro->displayScore, 13);  // above the stored best
    crash("Ground");
    w.runUntil([&] { return reloads() > 0; }, 30.0);
    w.frame();
    EXPECT_EQ(stored("Highscore"), 3);
    EXPECT_EQ(stored("coins"), 50);
}

}  // namespace
