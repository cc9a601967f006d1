// The frames-per-second label: its smoothing from 0, the scaled frame time, and hiding it.
#include "menus/fps_meter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "menu_world.h"

namespace {

using menus_test::MenuWorld;
using Skyrig::FPSMeter;

const char* kMeter = R"({ "objects": [
  { "name": "Meter", "components": [ { "type": "FPSMeter", "fpsMeter": "Label" } ] },
  { "name": "Label", "components": [ { "type": "Text" } ] }
] })";

class FPSMeterTest : public ::testing::Test, public MenuWorld {
protected:
    // Null until start() has opened the scene, so each test calls start() before anything else.
    FPSMeter* meter = nullptr;
    void start() {
        ASSERT_TRUE(open("main", kMeter));
        meter = byName("Meter").getComponent<FPSMeter>();
    }
    // std::stod stops at the first character that is not part of a number, so "200 fps" reads as
    // 200.
    double shownRate() { return std::stod(label("Label")); }
};

TEST_F(FPSMeterTest, TheRateStartsTenTimesTooHighAndIsWithinTenPercentFromThe23rdFrame) {
    start();
    w.frame();
    EXPECT_EQ(label("Label"), "600 fps");  // the rate rounded to a whole number
    for (int frame = 2; frame <= 30; ++frame) {
        w.frame();
        // Each frame closes a tenth of the gap to the true frame time, so after n frames the
        // relative error is 0.9^n / (1 - 0.9^n): about 0.109 at frame 22 and 0.097 at frame 23.
        const double error = std::abs(1.0 / meter->deltaTime - 60.0) / 60.0;
        if (frame <= 22) {
            EXPECT_GT(error, 0.1) << frame;
        } else {
            EXPECT_LT(error, 0.1) << frame;
        }
    }
}

TEST_F(FPSMeterTest, ASlowedGameShowsTheRateOfGameTime) {
    start();
    engine::Time::setTimeScale(0.3f);
    // Enough frames for the start from 0 to fade out of the smoothed value.
    w.frames(200);
    EXPECT_NEAR(shownRate(), 200.0, 1.0);  // 60 / 0.3
}

TEST_F(FPSMeterTest, HiddenWhileSwitchedOffAndF3SwitchesIt) {
    start();
    meter->showFpsMeter = false;
    w.frame();
    EXPECT_FALSE(active("Label"));
    // No smoothing happens while hidden, so the value is still at its start.
    EXPECT_EQ(meter->deltaTime, 0.f);
    engine::RawInput f3;
    f3.keysHeld = {engine::Key::F3};
    w.input().push(f3);
    w.frame();
    EXPECT_TRUE(meter->showFpsMeter);
    EXPECT_TRUE(active("Label"));
}

}  // namespace
