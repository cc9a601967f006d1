// The P and Escape keys and the mouse pointer in the real "main" scene, headless: each key
// presses the pause button while flying and the resume button while paused (both are on screen
// at once), and nothing once the game is over; an Escape that closes the first game's
// instruction panel pauses nothing; the pointer is wanted captured only while the aircraft is
// being flown, and free while paused, under a panel and at game over; the joystick square is
// drawn only once a finger is used.
#include "game/pause_key.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "progress/progress_keys.h"
#include "support/progress_and_services.h"
#include "support/test_world.h"

namespace {

using engine::Key;

// One game of "main" with its own saved progress; nothing is touched unless a step says so.
class MainGame : public testing_support::ProgressAndServices {
public:
    explicit MainGame(bool instructionsSeen) {
        Skyrig::write(Skyrig::Done, instructionsSeen ? 1 : 0);
        w.engine().addSubsystem(physics);
        script.setHoldsPointer(true);  // as a window's mouse
        w.inputSystem().setSource(&script);
        loaded = w.loadScene("main");
        point = w.engine().findObjectOfType<Skyrig::Point>();
        for (const char* name : {"PauseButton", "ResumeButton"})
            if (engine::SceneObject* o = w.engine().find(name))
                o->getComponent<engine::Button>()->addListener([this, name] { presses.push_back(name); });
    }
    ~MainGame() {
        w.inputSystem().setSource(nullptr);
        w.engine().removeSubsystem(physics);
    }
    // A key held for one frame, then let go for one.
    void press(Key key) {
        engine::RawInput down;
        down.keysHeld.push_back(key);
        script.push(down);
        script.push({});
        w.frames(2);
    }
    void pressP() { press(Key::P); }
    bool captureWanted() { return w.inputSystem().pointerCaptureWanted(); }

    engine::LogCapture log;
    engine::PhysicsWorld physics;
    engine::ScriptedInput script;
    testing_support::TestWorld w;
    bool loaded = false;
    Skyrig::Point* point = nullptr;
    std::vector<std::string> presses;  // the buttons P pressed, in order
};

TEST(PauseKeyTest, PAndEscapePressPauseWhileFlyingAndResumeWhilePausedAndThePauseHoldsTheGame) {
    for (const Key key : {Key::P, Key::Escape}) {
        SCOPED_TRACE(key == Key::P ? "P" : "Escape");
        MainGame game(true);
        ASSERT_TRUE(game.loaded);
        ASSERT_NE(game.point, nullptr);
        game.w.frames(30);
        EXPECT_TRUE(game.captureWanted()) << "flying: the mouse steers";

        game.press(key);
        EXPECT_EQ(game.presses, (std::vector<std::string>{"PauseButton"}));
        EXPECT_TRUE(game.point->paused());
        EXPECT_TRUE(engine::Time::held());
        EXPECT_FALSE(game.captureWanted()) << "paused: the pointer is free for the buttons";
        const engine::Vec3 where = game.point->object().position();
        game.w.frames(60);
        EXPECT_EQ(game.point->object().position(), where) << "the aircraft moved while paused";

        game.press(key);
        EXPECT_EQ(game.presses, (std::vector<std::string>{"PauseButton", "ResumeButton"}));
        EXPECT_FALSE(game.point->paused());
        EXPECT_FALSE(engine::Time::held());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_TRUE(game.captureWanted());
    }
}

TEST(PauseKeyTest, AnEscapeThatClosesTheInstructionPanelPausesNothing) {
    MainGame game(false);
    ASSERT_TRUE(game.loaded);
    game.w.runUntil([&] { return game.w.engine().find("HowToPlay") != nullptr; }, 3.0);
    ASSERT_NE(game.w.engine().find("HowToPlay"), nullptr) << "the first instruction panel is not up";
    game.w.frames(1);  // laid out, as the player sees it
    game.press(Key::Escape);
    EXPECT_EQ(game.w.engine().find("HowToPlay"), nullptr) << "Escape left the panel up";
    EXPECT_TRUE(game.presses.empty()) << "Escape also pressed " << game.presses.front();
    EXPECT_FALSE(game.point->paused());
}

TEST(PauseKeyTest, AtGameOverPPressesNothingAndThePointerStaysFree) {
    MainGame game(true);
    ASSERT_TRUE(game.loaded);
    ASSERT_NE(game.point, nullptr);
    game.w.frames(10);
    game.point->timeLeft = 0;  // the bar runs out: the game-over menu, the pause button hidden
    game.w.frames(2);
    EXPECT_FALSE(game.captureWanted()) << "the game-over menu's buttons want the pointer";
    game.pressP();
    EXPECT_TRUE(game.presses.empty());
    EXPECT_FALSE(game.point->paused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST(PauseKeyTest, ARetryAfterAGameOverWhilePausedStartsAtFullSpeed) {
    MainGame game(true);
    ASSERT_TRUE(game.loaded);
    game.w.frames(30);
    game.pressP();
    ASSERT_TRUE(game.point->paused());
    engine::Time::setTimeScale(0.3f);  // whatever the game before left
    game.point->timeLeft = 0;          // the bar runs out while paused
    game.w.frames(2);
    engine::SceneObject* retry = game.w.engine().find("RetryButton");
    ASSERT_NE(retry, nullptr) << "no game-over menu";
    retry->getComponent<engine::Button>()->click();
    game.w.frames(2);
    auto* next = game.w.engine().findObjectOfType<Skyrig::Point>();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(game.w.engine().find("RetryMenu"), nullptr) << "main was not loaded again";
    EXPECT_FALSE(engine::Time::held());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(next->paused());
    const engine::Vec3 from = next->object().position();
    game.w.frames(60);
    EXPECT_GT(glm::length(next->object().position() - from), 20.f) << "the new game does not fly at full speed";
}

TEST(PauseKeyTest, TheFirstGamesInstructionPanelKeepsThePointerFreeUntilItIsAnswered) {
    MainGame game(false);
    ASSERT_TRUE(game.loaded);
    game.w.frames(10);
    EXPECT_TRUE(game.captureWanted()) << "before the panel comes up";
    game.w.runUntil([&] { return !game.captureWanted(); }, 3.0);
    EXPECT_FALSE(game.captureWanted()) << "the instruction panel is up";
    engine::SceneObject* gotIt = game.w.engine().find("HowToPlayButton");
    ASSERT_NE(gotIt, nullptr) << "the first instruction panel is not up";
    gotIt->getComponent<engine::Button>()->click();
    game.w.frames(2);
    EXPECT_TRUE(game.captureWanted()) << "answered, flying again";
}

TEST(PauseKeyTest, TheJoystickSquareIsDrawnOnlyOnceAFingerIsUsed) {
    MainGame game(true);
    ASSERT_TRUE(game.loaded);
    auto drawn = [&] {
        engine::SceneObject* square = game.w.engine().find("Joystick");
        return square && square->getComponent<engine::Image>()->enabled();
    };
    game.w.frames(5);
    EXPECT_FALSE(drawn()) << "drawn for a mouse player";
    engine::RawInput finger;
    engine::Touch t;
    t.position = {600, 300};
    finger.touches.push_back(t);
    game.script.push(finger);
    game.w.frames(2);
    EXPECT_TRUE(drawn()) << "not drawn after a touch";
}

}  // namespace
