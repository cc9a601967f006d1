// The homing rocket turns towards its target by at most `turn` degrees per physics step.
#include "game/homing_rocket.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

TEST(rocketscript, TurnsTowardsItsTargetAtMostTurnDegreesAStep) {
    // The target is 90 degrees to the rocket's right.
    struct Case {
        float turn;
        int steps;
        float minDegrees, maxDegrees;  // how far the heading has turned
    } cases[] = {
        {0.f, 20, 0.f, 0.01f},   // never turns
        {5.f, 6, 20.f, 30.01f},  // about 5 a step (the body takes the move at its next step)
        {5.f, 40, 89.9f, 90.1f}, // and stops on the target, without overshooting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        SCOPED_TRACE(c.steps);
        engine::PhysicsWorld physics;
        TestWorld w{0.02f};  // one physics step a frame
        w.engine().addSubsystem(physics);
        physics.setGravity({0, 0, 0});
        ASSERT_FALSE(w.loadText(R"({ "objects": [
            { "name": "Target", "position": [100, 0, 0] },
            { "name": "Rocket", "components": [ { "type": "RigidBody", "useGravity": false },
                { "type": "rocketscript", "rockettarget": "Target", "rocketrigidbody": "Rocket", "turn": )" +
                               std::to_string(c.turn) + R"( } ] } ] })")
                         .empty());
        engine::SceneObject* rocket = w.engine().find("Rocket");
        w.frames(c.steps + 1);  // the first frame starts the behaviour
        float turned = engine::angle(rocket->forward(), engine::vec::forward);
        EXPECT_GE(turned, c.minDegrees);
        EXPECT_LE(turned, c.maxDegrees);
        EXPECT_NEAR(rocket->forward().y, 0.f, 1e-4f);  // about the vertical only
        if (c.turn > 0) {
            EXPECT_GT(rocket->forward().x, 0.f);  // towards the target's side
        }
        w.engine().removeSubsystem(physics);
    }
}

}  // namespace
