// Crossing traffic swings to and fro along its heading about where it was placed: never further
// than its span, fastest through the middle, starting where its phase says, and the physics
// moves its kinematic body to where positionAt says it is.
#include "game/crossing_traffic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/physics_world.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;

struct Case {
    const char* what;
    float yaw;    // the object's heading, degrees
    float phase;  // turns
    Vec3 along;   // the heading as a world direction
};

TEST(CrossingTest, SwingsAlongItsHeadingWithinItsSpan) {
    const Case cases[] = {
        {"across the canyon", 90.f, 0.f, {1, 0, 0}},
        {"down the canyon, from its far end", 0.f, 0.25f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PhysicsWorld physics;
        testing_support::TestWorld w;
        w.engine().addSubsystem(physics);
        ASSERT_FALSE(w.loadText(R"({ "objects": [ { "name": "Ship", "position": [10, 120, 500], "rotation": [0, )" +
                                std::to_string(c.yaw) + R"(, 0], "components": [
            { "type": "RigidBody", "isKinematic": true, "useGravity": false },
            { "type": "BoxCollider", "size": [2, 2, 8] },
            { "type": "Crossing", "span": 60, "speed": 20, "phase": )" + std::to_string(c.phase) + R"( } ] } ] })")
                         .empty());
        w.frame();
        auto* ship = w.engine().findObjectOfType<Skyrig::Crossing>();
        ASSERT_NE(ship, nullptr);
        const Vec3 origin{10, 120, 500};
        // The law: span * sin(speed / span * t + phase turn), along the heading.
        const float period = 2.f * 3.14159265f * 60.f / 20.f;
        for (float t : {0.f, period / 4.f, period / 2.f, period * 0.9f}) {
            const Vec3 offset = ship->positionAt(t) - origin;
            const float expected = 60.f * std::sin(20.f / 60.f * t + 6.2831853f * c.phase);
            EXPECT_NEAR(glm::dot(offset, c.along), expected, 1e-2f) << "t " << t;
            EXPECT_NEAR(glm::length(offset - c.along * glm::dot(offset, c.along)), 0.f, 1e-2f);
        }
        // Fastest through the middle: 20 m/s.
        const float dt = 1e-3f;
        const float phase0 = -6.2831853f * c.phase / (20.f / 60.f);  // when it is in the middle
        const float through = glm::length(ship->positionAt(phase0 + period + dt) - ship->positionAt(phase0 + period)) / dt;
        EXPECT_NEAR(through, 20.f, 0.1f);
        // The physics moves it there.
        w.frames(120);
        EXPECT_LT(glm::distance(ship->object().position(), ship->positionAt(ship->elapsed())), 0.5f);
        EXPECT_LE(glm::distance(ship->object().position(), origin), 60.5f);
        w.engine().removeSubsystem(physics);
    }
}

}  // namespace
