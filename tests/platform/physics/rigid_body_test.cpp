// Bodies: per-second drag as game engines give it, forces and torques in the body's axes and
// the world's in every force mode, gravity on and off, kinematic bodies, rotation and position
// moves, teleports by code, enabling and disabling, and inertia from the colliders.
#include "platform/physics/rigid_body.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;

// After n steps of dt, a velocity v0 under per-second drag d is v0 / (1 + d dt)^n.
float dragged(float v0, float drag, int n) { return v0 / std::pow(1.f + drag * kStep, static_cast<float>(n)); }

// Each case runs for one step and then for a full second, so both a wrong factor and one applied a
// wrong number of times show up. Drag 1000 is the telling case: dividing by 1 + 1000 * 0.02 = 21
// leaves about 0.48 of the 10, while a factor of 1 - d dt would turn the velocity round to -190.
TEST_F(PhysicsTest, DragFollowsThePerSecondDampingLaw) {
    struct Case {
        float drag;
        bool angular;
    };
    const Case cases[] = {{0, false}, {1, false}, {5, false}, {1000, false}, {1, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.angular ? "angular drag " : "drag ") << c.drag);
        auto& o = object("Body");
        auto& rb = body(o);
        if (c.angular) {
            rb.setAngularDrag(c.drag);
            rb.setAngularVelocity({0, 10, 0});
        } else {
            rb.setDrag(c.drag);
            rb.setVelocity({10, 0, 0});
        }
        steps(1);
        const float afterOne = c.angular ? rb.angularVelocity().y : rb.velocity().x;
        EXPECT_NEAR(afterOne, dragged(10, c.drag, 1), 1e-4f);
        steps(49);  // one second in all
        const float afterSecond = c.angular ? rb.angularVelocity().y : rb.velocity().x;
        // The tolerance is a hundred times that of the first step, because rounding adds up over
        // fifty steps. With drag 1 the value expected here is 10 / 1.02^50, about 3.72.
        EXPECT_NEAR(afterSecond, dragged(10, c.drag, 50), 1e-3f * 10);
        // The cases share one world, so each removes its body before the next one is made in the
        // same place.
        engine().destroyImmediate(o);
    }
}

TEST_F(PhysicsTest, DragWrittenToTheFieldTakesEffectAtTheNextStep) {
    auto& rb = body(object("Body"));
    rb.setVelocity({10, 0, 0});
    // Assigning the field calls no setter, so the step itself has to pick up the new value. If it
    // did not, the velocity would stay at 10 instead of falling to about 3.72.
    rb.drag = 1;
    steps(50);
    EXPECT_NEAR(rb.velocity().x, dragged(10, 1, 50), 1e-2f);
}

// The body is turned 90 degrees right, so its forward (z) is the world's x and its right (x)
// the world's -z: what is pushed along its own axes goes along those.
TEST_F(PhysicsTest, ForcesInTheBodysAxesActAlongTheRotatedAxes) {
    struct Case {
        ForceMode mode;
        bool every;   // given every step for a second, or once
        float speed;  // expected after a second, mass 2, push 10
    };
    // Force and Acceleration act over the step's time: 10 / 2 * 0.02 * 50 = 5 and 10 * 0.02 * 50 =
    // 10. Impulse and VelocityChange act in full at once, so one call gives 10 / 2 = 5 and 10.
    // Mass 2 is what tells the modes that divide by mass from those that do not.
    const Case cases[] = {
        {ForceMode::Force, true, 5},
        {ForceMode::Acceleration, true, 10},
        {ForceMode::Impulse, false, 5},
        {ForceMode::VelocityChange, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto& o = object("Body");
        o.setRotation(engine::euler(0, 90, 0));
        auto& rb = body(o);
        rb.setMass(2);
        box(o);
        for (int i = 0; i < 50; ++i) {
            // The push comes before the step that uses it up. The continuous modes need it again
            // each time, since a force that lasted beyond its step would end above the expected
            // speed.
            if (c.every || i == 0) rb.addRelativeForce({0, 0, 10}, c.mode);
            steps(1);
        }
        EXPECT_NEAR(rb.velocity().x, c.speed, 1e-3f);
        // Had the push been taken along the world's axes, the whole speed would be here and none
        // in x.
        EXPECT_NEAR(rb.velocity().z, 0.f, 1e-4f);
        EXPECT_NEAR(rb.angularVelocity().y, 0.f, 1e-5f) << "a central force turns nothing";
        engine().destroyImmediate(o);
    }
}

TEST_F(PhysicsTest, TorquesInTheBodysAxesTurnAboutTheRotatedAxes) {
    // A unit cube of mass 1 has I = 1/6 about every axis; 0.1 N·m for one step of 0.02 s
    // gives 0.1 * 6 * 0.02 = 0.012 rad/s. The body's own z is the world's x here.
    struct Case {
        ForceMode mode;
        float spin;  // rad/s about the world's x after one step
    };
    // Force and Impulse are divided by the inertia, the other two are not: 0.1 * 0.02 = 0.002 for
    // Acceleration, 0.1 * 6 = 0.6 for Impulse, and 0.1 as given for VelocityChange.
    const Case cases[] = {
        {ForceMode::Force, 0.012f},
        {ForceMode::Acceleration, 0.1f * kStep},
        {ForceMode::Impulse, 0.6f},
        {ForceMode::VelocityChange, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto& o = object("Body");
        o.setRotation(engine::euler(0, 90, 0));
        auto& rb = body(o);
        // The cube sets the inertia the expected spins rest on. Without a collider the body would
        // count as a sphere with I = 0.1, and the Force case would give 0.02 instead of 0.012.
        box(o);
        rb.addRelativeTorque({0, 0, 0.1f}, c.mode);
        steps(1);
        EXPECT_NEAR(rb.angularVelocity().x, c.spin, 1e-4f);
        EXPECT_NEAR(rb.angularVelocity().z, 0.f, 1e-5f);
        engine().destroyImmediate(o);
    }
}

TEST_F(PhysicsTest, WorldForcesAndTorquesIgnoreTheBodysRotation) {
    auto& o = object("Body");
    // Turned about all three axes, so a vector wrongly taken in the body's axes would come out
    // with different components.
    o.setRotation(engine::euler(30, 60, 10));
    auto& rb = body(o);
    box(o);
    // VelocityChange leaves mass and inertia out of the result, so the velocities must equal the
    // vectors given here.
    rb.addForce({0, 0, 4}, ForceMode::VelocityChange);
    rb.addTorque({0, 0.5f, 0}, ForceMode::VelocityChange);
    steps(1);
    // The length of the difference checks all three components at once, stray sideways motion
    // included.
    EXPECT_NEAR(glm::length(rb.velocity() - Vec3(0, 0, 4)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(rb.angularVelocity() - Vec3(0, 0.5f, 0)), 0.f, 1e-4f);
}

TEST_F(PhysicsTest, InertiaComesFromTheColliders) {
    struct Case {
        const char* what;
        int colliders;  // 0: none; 1: a unit cube
        float spin;     // after 1 N·m for one step, mass 1
    };
    // The sphere's inertia is 2/5 * 1 * 0.5² = 0.1, so one step gives 0.02 / 0.1 = 0.2 rad/s. The
    // cube gives 0.02 * 6 = 0.12, far enough away for the tolerance to tell them apart.
    const Case cases[] = {
        {"no collider: a sphere of 0.5 m, I = 0.1", 0, kStep / 0.1f},
        {"a unit cube, I = 1/6", 1, kStep * 6.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& o = object("Body");
        auto& rb = body(o);
        if (c.colliders) box(o);
        rb.addTorque({1, 0, 0});
        steps(1);
        EXPECT_NEAR(rb.angularVelocity().x, c.spin, 1e-3f);
        engine().destroyImmediate(o);
    }
}

TEST_F(PhysicsTest, GravityActsOnlyOnBodiesThatUseIt) {
    auto& falls = object("Falls");
    auto& fallsBody = body(falls, true);
    auto& floats = object("Floats", {5, 0, 0});
    body(floats, false);
    steps(50);
    // Bullet steps velocity then position: y = -g dt² n(n+1)/2 after n steps.
    EXPECT_NEAR(falls.position().y, -9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(fallsBody.velocity().y, -9.81f, 1e-3f);
    // Compared exactly: with no gravity and no velocity, the steps must not shift the position
    // even by rounding.
    EXPECT_EQ(floats.position(), Vec3(5, 0, 0));
}

TEST_F(PhysicsTest, GravitySwitchedOnLaterMakesTheBodyFall) {
    struct Case {
        const char* how;
        bool setter;
    };
    // Both ways of switching gravity on must reach a body that is already in the world and has
    // been at rest for ten steps.
    for (const Case& c : {Case{"setter", true}, Case{"field", false}}) {
        SCOPED_TRACE(c.how);
        auto& o = object("Plane", {0, 100, 0});
        auto& rb = body(o);
        steps(10);
        EXPECT_EQ(o.position().y, 100.f);
        if (c.setter)
            rb.setUseGravity(true);
        else
            rb.useGravity = true;
        steps(10);
        EXPECT_NEAR(rb.velocity().y, -9.81f * 10 * kStep, 1e-3f);
        // Ten steps from rest fall 9.81 * 0.0004 * 55, about 0.22 m, so the object should be near
        // 99.78.
        EXPECT_LT(o.position().y, 99.9f);
        engine().destroyImmediate(o);
    }
}

TEST_F(PhysicsTest, KinematicBodiesAreNotMovedByForcesOrGravity) {
    auto& o = object("Platform", {0, 1, 0});
    box(o);
    // Gravity is asked for on purpose, so that being kinematic has to override it as well as the
    // forces below.
    auto& rb = body(o, true);
    rb.setKinematic(true);
    for (int i = 0; i < 20; ++i) {
        rb.addForce({100, 0, 0});
        rb.addTorque({0, 100, 0});
        rb.addForce({0, 5, 0}, ForceMode::VelocityChange);
        steps(1);
    }
    EXPECT_EQ(o.position(), Vec3(0, 1, 0));
    EXPECT_EQ(o.rotation(), engine::identityRotation());
    EXPECT_EQ(rb.velocity(), Vec3(0));
}

TEST_F(PhysicsTest, AKinematicBodyMovedIntoABodyPushesIt) {
    auto& pusher = object("Pusher");
    box(pusher);
    auto& rb = body(pusher);
    rb.setKinematic(true);
    auto& crate = object("Crate", {1.5f, 0, 0});
    box(crate);
    body(crate);
    for (int i = 1; i <= 50; ++i) {
        // The targets are absolute, 0.04 m further each time, and each is set before the step that
        // carries it out. 0.04 m in 0.02 s is the 2 m/s expected of the velocity below.
        rb.movePosition({0.04f * i, 0, 0});  // 2 m/s
        steps(1);
    }
    EXPECT_NEAR(pusher.position().x, 2.f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 2.f, 1e-3f) << "a moved kinematic body has the velocity of its moves";
    // The pusher's front face ends at 2.5, so a crate in contact has its centre at 3.0. The limit
    // of 2.9 leaves 0.1 m for overlap between the boxes.
    EXPECT_GT(crate.position().x, 2.9f) << "pushed ahead of the pusher";
}

TEST_F(PhysicsTest, MoveRotationLandsAtTheNextStep) {
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "simulated");
        auto& o = object("Rocket");
        box(o, {0.3f, 0.3f, 2});
        auto& rb = body(o);
        rb.setKinematic(kinematic);
        const Quat target = engine::euler(10, 45, 0);
        rb.moveRotation(target);
        EXPECT_EQ(o.rotation(), engine::identityRotation()) << "nothing turns before the step";
        steps(1);
        EXPECT_LT(engine::angle(o.rotation(), target), 0.01f);
        // The object and its body must agree after the step, whichever of the two the caller
        // reads.
        EXPECT_LT(engine::angle(rb.rotation(), target), 0.01f);
        engine().destroyImmediate(o);
    }
}

TEST_F(PhysicsTest, MovingTheObjectByCodeTeleportsTheBodyKeepingItsVelocity) {
    auto& o = object("Plane");
    auto& rb = body(o);
    rb.setVelocity({1, 0, 0});
    steps(1);
    o.setPosition({100, 0, 0});
    o.setRotation(engine::euler(0, 90, 0));
    steps(1);
    // The step takes over the new placement first and then moves by 1 * 0.02, giving 100.02. If
    // the body's old place won, the object would be back near 0.04.
    EXPECT_NEAR(o.position().x, 100.f + kStep, 1e-4f);
    EXPECT_NEAR(rb.position().x, 100.f + kStep, 1e-4f);
    EXPECT_LT(engine::angle(o.rotation(), engine::euler(0, 90, 0)), 0.01f);
    EXPECT_NEAR(rb.velocity().x, 1.f, 1e-5f);
}

TEST_F(PhysicsTest, ABodyUnderAParentWritesItsWorldPlacement) {
    auto& rig = object("Rig", {10, 0, 0});
    rig.setRotation(engine::euler(0, 90, 0));
    auto& plane = engine().createObject("Plane", &rig);
    auto& rb = body(plane);
    // The rig's turn makes the child's own z the world's x. A velocity or result taken in the
    // parent's axes would end at x = 12, not at z = 2 with x still 10.
    rb.setVelocity({0, 0, 2});  // world axes
    steps(50);
    EXPECT_NEAR(plane.position().x, 10.f, 1e-3f);
    EXPECT_NEAR(plane.position().z, 2.f, 1e-3f);
    EXPECT_EQ(plane.parent(), &rig);
}

TEST_F(PhysicsTest, ADisabledBodyLeavesTheWorldAndComesBack) {
    auto& o = object("Crate", {0, 10, 0});
    box(o);
    auto& rb = body(o, true);
    steps(10);
    rb.setEnabled(false);
    // Taken after the body has begun to fall, so staying here shows that disabling stops a motion
    // already under way.
    const Vec3 held = o.position();
    steps(10);
    EXPECT_EQ(o.position(), held);
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 1u) << "its collider stays, as a static one";
    EXPECT_EQ(o.getComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);

    rb.setEnabled(true);
    EXPECT_EQ(o.getComponent<engine::BoxCollider>()->attachedRigidbody(), &rb);
    steps(10);
    // Even from rest, ten steps fall about 0.22 m, so the limit holds whether or not the body kept
    // its earlier speed.
    EXPECT_LT(o.position().y, held.y - 0.1f);
}

}  // namespace
}  // namespace physics_test
