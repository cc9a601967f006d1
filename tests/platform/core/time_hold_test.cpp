// Held game time: while any hold is set a frame has no game time (no physics step, no routine's
// wait goes on) whatever the time scale; each holder releases only its own hold, and a holder
// that goes releases it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/subsystem.h"
#include "platform/core/time.h"

namespace time_hold_test {

using engine::Engine;
using engine::TimeHold;

class Host : public engine::Behaviour {};

class StepCounter : public engine::Subsystem {
public:
    int steps = 0;
    void physicsStep(float) override { ++steps; }
};

engine::Routine waitThenSet(float seconds, bool& done) {
    co_await engine::WaitSeconds{seconds};
    done = true;
}

TEST(TimeHoldTest, AHeldFrameHasNoGameTimeNoPhysicsAndNoWaitGoesOn) {
    Engine eng;
    StepCounter physics;
    eng.addSubsystem(physics);
    auto& host = eng.createObject("host").addComponent<Host>();
    bool done = false;
    host.startRoutine(waitThenSet(0.5f, done));
    eng.time().timeScale = 2.f;  // the scale is kept, not used, while held
    TimeHold hold;
    hold.set(true);
    for (int i = 0; i < 120; ++i) eng.runFrame(1.f / 60);
    EXPECT_EQ(eng.time().time, 0.0);
    EXPECT_EQ(eng.time().deltaTime, 0.f);
    EXPECT_EQ(physics.steps, 0);
    EXPECT_FALSE(done);
    EXPECT_GT(eng.time().unscaledTime, 1.9);  // frames still count real time

    hold.set(false);
    eng.runFrame(1.f / 60);
    EXPECT_FLOAT_EQ(eng.time().deltaTime, 2.f / 60);  // the scale set meanwhile comes back
    for (int i = 0; i < 20 && !done; ++i) eng.runFrame(1.f / 60);
    EXPECT_TRUE(done);
    EXPECT_GT(physics.steps, 0);
    eng.removeSubsystem(physics);
}

TEST(TimeHoldTest, EachHolderReleasesOnlyItsOwnHold) {
    Engine eng;
    TimeHold pause, panel;
    pause.set(true);
    panel.set(true);
    panel.set(true);  // set twice, held once
    panel.set(false);
    EXPECT_TRUE(engine::Time::held()) << "the panel's release freed the pause";
    pause.set(false);
    EXPECT_FALSE(engine::Time::held());
    pause.set(false);  // released twice: nothing more
    EXPECT_EQ(eng.time().holds, 0);
}

TEST(TimeHoldTest, AHolderThatGoesReleasesItsHold) {
    Engine eng;
    {
        TimeHold hold;
        hold.set(true);
        EXPECT_TRUE(engine::Time::held());
    }
    EXPECT_FALSE(engine::Time::held());

    // A hold outliving its engine (torn down first) touches nothing when it goes.
    auto hold = std::make_unique<TimeHold>();
    {
        Engine other;
        hold->set(true);
        EXPECT_EQ(other.time().holds, 1);
    }
    hold.reset();
    EXPECT_EQ(eng.time().holds, 0);
}

}  // namespace time_hold_test
