#pragma once
// A headless world with physics: one frame is one physics step (0.02 s), the physics world
// outlives the engine as in the application, and a probe behaviour records what it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_world.h"

namespace physics_test {

using engine::Quat;
using engine::Vec3;

inline constexpr float kStep = 0.02f;

// Records the contacts its object hears, by the other object's name.
struct ContactProbe : engine::Behaviour {
    std::vector<std::string> collisions;
    std::vector<std::string> triggers;
    engine::Collision lastCollision;
    void onCollisionEnter(engine::Collision& c) override {
        collisions.push_back(c.object->name());
        lastCollision = c;
    }
    void onTriggerEnter(engine::Collider& other) override { triggers.push_back(other.object().name()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { world.engine().addSubsystem(physics); }

    engine::Engine& engine() { return world.engine(); }
    void steps(int n) { world.frames(n); }

    engine::SceneObject& object(const std::string& name, Vec3 position = Vec3(0)) {
        auto& o = engine().createObject(name);
        o.setPosition(position);
        return o;
    }
    engine::BoxCollider& box(engine::SceneObject& o, Vec3 size = Vec3(1), bool trigger = false) {
        auto& c = o.addComponent<engine::BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return c;
    }
    // A body with no gravity and no drag unless the test says otherwise.
    engine::RigidBody& body(engine::SceneObject& o, bool gravity = false) {
        auto& b = o.addComponent<engine::RigidBody>();
        b.setUseGravity(gravity);
        b.setAngularDrag(0);
        return b;
    }

    engine::PhysicsWorld physics;  // declared first: it goes after the engine, as in the game
    testing_support::TestWorld world{kStep};
};

}  // namespace physics_test
