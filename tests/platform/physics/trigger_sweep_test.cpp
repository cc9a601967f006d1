// Triggers passed between two physics steps: a ring flown through at any speed the aircraft
// reaches counts once, a trigger passed again after leaving it counts again (flown or moved,
// but not teleported), a long trigger the body stays in for several steps counts once, and a
// fast body's own trigger meets what it passed.
#include "platform/physics/bullet/trigger_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// The aircraft's top speed in a 10-minute game: its thrust grows by 3 a second from 100, and
// mass 40 with drag 1 make the speed follow it at about thrust / 2. Measured with
//   skyrig --headless --scene flight_test --seconds 600   ->  max_speed=967.9
// (the test flight carries the main scene's aircraft: the same body, box and Flight values).
constexpr float kTopSpeed = 968.f;  // m/s

class TriggerSweep : public PhysicsTest {
protected:
    // The main scene's aircraft: a 3 x 1 x 8 box on a 40 kg body without gravity. No drag, so
    // it keeps the speed a case gives it.
    engine::SceneObject& aircraft(Vec3 position, Quat attitude, Vec3 velocity) {
        auto& o = object("Plane", position);
        o.setRotation(attitude);
        box(o, {3, 1, 8});
        auto& rb = body(o);
        rb.setMass(40);
        rb.setVelocity(velocity);
        return o;
    }
    // A ring as the chunk templates place them: scale 9, a trigger sphere of radius 0.85
    // (7.65 m in the world).
    engine::SceneObject& ring(Vec3 position) {
        auto& o = object("Ring", position);
        o.setLocalScale(Vec3(9));
        o.addComponent<engine::SphereCollider>().setRadius(0.85f);
        o.getComponent<engine::SphereCollider>()->setTrigger(true);
        return o;
    }
    // Steps enough for a body at `speed` to cover `metres`, and one more.
    void fly(float metres, float speed) { steps(static_cast<int>(std::ceil(metres / (speed * kStep))) + 1); }
};

TEST_F(TriggerSweep, ARingFlownThroughCountsOnceAtAnySpeedAndAngle) {
    const float speeds[] = {50.f, 250.f, 600.f, kTopSpeed, 2.f * kTopSpeed, 3.f * kTopSpeed};
    const float pathAngles[] = {0.f, 40.f, 80.f};  // degrees from the ring's axis (z), turning right
    struct Attitude {
        const char* what;
        Quat fromPath;  // the aircraft's rotation relative to its path
    };
    const Attitude attitudes[] = {
        {"nose first", engine::identityRotation()},
        {"sideways", engine::euler(0, 90, 0)},  // the 3 m of the wings along the path
        {"belly first", engine::euler(90, 0, 0)},  // its 1 m thickness along the path
    };
    const float offsets[] = {0.f, 6.f};  // metres from the ring's centre, across the path
    for (float speed : speeds)
        for (float pathAngle : pathAngles)
            for (const Attitude& attitude : attitudes)
                for (float offset : offsets) {
                    SCOPED_TRACE(std::to_string(speed) + " m/s, " + std::to_string(pathAngle) + " degrees, " +
                                 attitude.what + ", " + std::to_string(offset) + " m off centre");
                    const Quat path = engine::euler(0, pathAngle, 0);
                    const Vec3 along = path * engine::vec::forward;
                    const Vec3 across = path * engine::vec::up;
                    // Clear of the ring at the start, and the ring's centre half-way between two
                    // steps: the places of the aircraft are as far from it as they can be.
                    const float stride = speed * kStep;
                    const float start = (std::ceil(15.f / stride) + 0.5f) * stride;
                    auto& r = ring({0, 100, 0});
                    auto& ringHears = r.addComponent<ContactProbe>();
                    auto& plane = aircraft(Vec3(0, 100, 0) + offset * across - start * along,
                                           path * attitude.fromPath, speed * along);
                    auto& planeHears = plane.addComponent<ContactProbe>();

                    fly(2.f * start, speed);

                    EXPECT_EQ(ringHears.triggers, std::vector<std::string>{"Plane"});
                    EXPECT_EQ(planeHears.triggers, std::vector<std::string>{"Ring"});
                    EXPECT_GT(glm::dot(plane.position() - r.position(), along), 10.f) << "it flew past";
                    engine().destroyImmediate(plane);
                    engine().destroyImmediate(r);
                }
}

// A gate 1 m thick, as in the point test scene, passed 58 m a step (three times the top speed)
// one way and back, the body far from it in between: flown, it enters each time; a kinematic
// body moved through it does too; a body put on the other side by code passed nothing.
TEST_F(TriggerSweep, AThinGatePassedEachWayCountsEachTimeButATeleportDoesNot) {
    enum class Pass { Flown, MovedKinematic, Teleported };
    struct Case {
        const char* what;
        Pass pass;
        std::size_t entersEachWay;
    };
    const Case cases[] = {
        {"flown", Pass::Flown, 1},
        {"a kinematic body moved", Pass::MovedKinematic, 1},
        {"teleported by code", Pass::Teleported, 0},
    };
    const float stride = 3.f * kTopSpeed * kStep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& gate = object("Gate", {0, 0, 0});
        box(gate, {10, 10, 1}, true);
        auto& gateHears = gate.addComponent<ContactProbe>();
        auto& plane = aircraft({0, 0, -100}, engine::identityRotation(), Vec3(0));
        auto& rb = *plane.getComponent<engine::RigidBody>();
        if (c.pass == Pass::MovedKinematic) rb.setKinematic(true);
        // To z = `to`, from wherever the body is.
        auto pass = [&](float to) {
            const float way = to > plane.position().z ? 1.f : -1.f;
            switch (c.pass) {
                case Pass::Flown:
                    rb.setVelocity({0, 0, way * stride / kStep});
                    while ((to - plane.position().z) * way > 0) steps(1);
                    rb.setVelocity(Vec3(0));
                    break;
                case Pass::MovedKinematic:
                    while ((to - plane.position().z) * way > 0) {
                        rb.movePosition(plane.position() + Vec3(0, 0, way * stride));
                        steps(1);
                    }
                    break;
                case Pass::Teleported: plane.setPosition({0, 0, to}); break;
            }
            steps(3);
        };

        pass(100);
        EXPECT_EQ(gateHears.triggers.size(), c.entersEachWay);
        EXPECT_GT(plane.position().z, 50.f);
        pass(-100);
        EXPECT_EQ(gateHears.triggers.size(), 2 * c.entersEachWay) << "back through: a new enter";
        EXPECT_LT(plane.position().z, -50.f);
        engine().destroyImmediate(plane);
        engine().destroyImmediate(gate);
    }
}

// A trigger 300 m long at 58 m a step: inside it for several steps, seen by the sweep on the
// way in and by Bullet's own pairs after that, and still one enter.
TEST_F(TriggerSweep, ALongTriggerTheBodyStaysInForSeveralStepsCountsOnce) {
    auto& tunnel = object("Tunnel", {0, 0, 0});
    box(tunnel, {20, 20, 300}, true);
    auto& tunnelHears = tunnel.addComponent<ContactProbe>();
    const float speed = 3.f * kTopSpeed;
    auto& plane = aircraft({0, 0, -200}, engine::identityRotation(), {0, 0, speed});
    auto& planeHears = plane.addComponent<ContactProbe>();

    fly(400.f, speed);
    EXPECT_EQ(tunnelHears.triggers, std::vector<std::string>{"Plane"});
    EXPECT_EQ(planeHears.triggers, std::vector<std::string>{"Tunnel"});
    EXPECT_GT(plane.position().z, 160.f);
}

// A trigger on the fast body (a sensor on a child) passing a thin static post: both hear it,
// once, as they would at low speed.
TEST_F(TriggerSweep, AFastBodysOwnTriggerMeetsWhatItPassed) {
    auto& post = object("Post", {0, 0, 0});
    box(post, {4, 4, 0.5f});
    auto& postHears = post.addComponent<ContactProbe>();
    const float speed = 3.f * kTopSpeed;
    auto& plane = object("Plane", {0, 0, -100});
    body(plane).setVelocity({0, 0, speed});
    auto& sensor = engine().createObject("Sensor", &plane);
    sensor.addComponent<engine::SphereCollider>().setTrigger(true);  // 1 m across
    auto& sensorHears = sensor.addComponent<ContactProbe>();

    fly(200.f, speed);
    EXPECT_EQ(postHears.triggers, std::vector<std::string>{"Sensor"});
    EXPECT_EQ(sensorHears.triggers, std::vector<std::string>{"Post"});
    EXPECT_GT(plane.position().z, 50.f) << "a trigger pushes nothing back";
}

}  // namespace
}  // namespace physics_test
