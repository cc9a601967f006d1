// The start countdown: it holds the game's time left at 12 s while it runs, then hands the time
// bar over, whose animation plays once, with one debug line; a pause during it stops it and
// hides its digit.
#include "game/start_countdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/game_controller.h"
#include "platform/core/log.h"
#include "platform/effects/animation.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// The aircraft carries Point (a short 2 s bar, so an unheld game would run out during the
// countdown) and the Timer; the bar is the "Bar" image that Point finds, with an animation.
std::string countdownScene(int settime) {
    return R"({ "objects": [
        { "name": "Aircraft", "components": [
            { "type": "Point", "maxTime": 2 },
            { "type": "Timer", "settime": )" + std::to_string(settime) + R"(, "timer": "Countdown",
              "startw": "StartSignal", "timerr": "CountdownDisplay", "bar": "Bar", "plane": "Aircraft" } ] },
        { "name": "Countdown", "components": [ { "type": "Text" } ] },
        { "name": "CountdownDisplay" },
        { "name": "StartSignal", "components": [ { "type": "Animation", "times": [0, 1], "scales": [[0, 0, 0], [1, 1, 1]] } ] },
        { "name": "Bar", "components": [ { "type": "Image" },
            { "type": "Animation", "times": [0, 0.25], "scales": [[1, 0, 1], [1, 1, 1]] } ] } ] })";
}

struct Countdown {
    engine::LogCapture log;
    TestWorld w;
    Skyrig::Timer* timer = nullptr;
    Skyrig::Point* point = nullptr;

    explicit Countdown(int settime) {
        EXPECT_FALSE(w.loadText(countdownScene(settime)).empty());
        engine::SceneObject* aircraft = w.engine().find("Aircraft");
        timer = aircraft->getComponent<Skyrig::Timer>();
        point = aircraft->getComponent<Skyrig::Point>();
    }
    std::string label() { return w.engine().find("Countdown")->getComponent<engine::Text>()->text; }
    int plays(const char* name) {
        for (auto& o : w.engine().allObjects())
            if (o->name() == name) return o->getComponent<engine::Animation>()->playCount();
        return -1;
    }
    bool displayShown() {
        for (auto& o : w.engine().allObjects())
            if (o->name() == "CountdownDisplay") return o->activeSelf();
        return false;
    }
};

TEST(Timer, ACountdownHoldsTheTimeBarAt12ThenHandsItOver) {
    Countdown c(3);
    c.w.frame();
    EXPECT_EQ(c.label(), "3");
    const float dt = c.w.dt();
    int frames = 1;
    while (c.timer->remainingtime > 0) {
        // Whichever of the two runs first this frame, the bar is held at 12.
        ASSERT_GE(c.point->timeLeft, 12.f - dt);
        ASSERT_LE(c.point->timeLeft, 12.f);
        ASSERT_EQ(c.label(), std::to_string(std::llround(c.timer->remainingtime)));
        ASSERT_FALSE(c.log.contains("start"));
        ASSERT_EQ(c.plays("Bar"), 0);
        ASSERT_TRUE(c.displayShown());
        c.w.frame();
        ++frames;
    }
    EXPECT_NEAR(frames * dt, 3.f, 2 * dt);
    EXPECT_EQ(c.log.count("start"), 1u);
    EXPECT_TRUE(c.log.containsAt(engine::LogLevel::Debug, "start")) << "the console would show it";
    EXPECT_FALSE(c.displayShown());
    EXPECT_EQ(c.plays("Bar"), 1);
    EXPECT_EQ(c.plays("StartSignal"), 0);

    // From here the game's bar drains from 12, and the countdown's steps repeat every frame
    // but the bar's animation and the line.
    c.w.frames(60);
    EXPECT_NEAR(c.point->timeLeft, 11.f, 2 * dt);
    EXPECT_EQ(c.log.count("start"), 1u);
    EXPECT_EQ(c.plays("Bar"), 1);
    EXPECT_EQ(c.label(), "-1");
}

TEST(Timer, APauseDuringTheCountdownStopsItAndHidesItsDigitUntilResume) {
    Countdown c(3);
    c.w.frames(30);
    const float left = c.timer->remainingtime;
    c.point->Pause();
    c.w.frames(120);
    EXPECT_FLOAT_EQ(c.timer->remainingtime, left) << "the countdown ran on while paused";
    EXPECT_FALSE(c.displayShown()) << "the digit is drawn with PAUSED";
    c.point->Resume();
    c.w.frames(1);
    EXPECT_TRUE(c.displayShown());
    EXPECT_LT(c.timer->remainingtime, left);
}

TEST(Timer, WithoutACountdownPlayBeginsAtTheFirstFrame) {
    struct Case {
        int settime;
        int startSignalPlays;
    } cases[] = {{0, 0}, {-1, 1}};  // only a negative length animates the start signal
    for (const Case& k : cases) {
        SCOPED_TRACE(k.settime);
        Countdown c(k.settime);
        c.w.frame();
        EXPECT_EQ(c.plays("StartSignal"), k.startSignalPlays);
        EXPECT_EQ(c.log.count("start"), 1u);
        EXPECT_FALSE(c.displayShown());
        EXPECT_EQ(c.plays("Bar"), 1);
        EXPECT_LT(c.point->timeLeft, 2.f);  // not held: the game's own 2 s bar drains
    }
}

}  // namespace
