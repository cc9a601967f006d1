// The physics world: contact and trigger events (once per pair until it separates, both sides
// told, the body told about its children's contacts, safe when behaviours destroy or
// deactivate objects while being told), which pairs meet at all, and the world's lifetime
// against the engine's.
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"

namespace physics_test {
namespace {

class ContactEvents : public PhysicsTest {
protected:
    // A static 10 x 1 x 10 slab whose top is at y = 0.
    ContactProbe& ground() {
        auto& g = object("Ground", {0, -0.5f, 0});
        box(g, {10, 1, 10});
        return g.addComponent<ContactProbe>();
    }
    // A ball of radius 0.5 m that falls from `height` (its centre).
    engine::SceneObject& ball(float height, bool gravity = true) {
        auto& b = object("Ball", {0, height, 0});
        b.addComponent<engine::SphereCollider>().setRadius(0.5f);
        body(b, gravity);
        return b;
    }
};

TEST_F(ContactEvents, BodyFallingOntoStaticBoxEntersOnceAndBothSidesHear) {
    ContactProbe& groundHears = ground();
    auto& b = ball(2.5f);
    auto& ballHears = b.addComponent<ContactProbe>();

    steps(150);  // falls 2 m in about 0.64 s, then rests

    EXPECT_EQ(groundHears.collisions, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballHears.collisions, std::vector<std::string>{"Ground"});
    EXPECT_TRUE(groundHears.triggers.empty());
    EXPECT_NEAR(b.position().y, 0.5f, 0.05f) << "the ball rests on the slab";

    const engine::Collision& c = ballHears.lastCollision;
    EXPECT_EQ(c.rigidbody, nullptr) << "the slab is static";
    EXPECT_NEAR(c.normal.y, 1.f, 1e-3f) << "from the slab towards the ball";
    EXPECT_NEAR(c.point.y, 0.f, 0.05f);
    // It came down at about sqrt(2 g h) = 6.3 m/s: the slab came at the ball upwards.
    EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.f), 0.3f);
    EXPECT_NEAR(groundHears.lastCollision.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(groundHears.lastCollision.normal.y, -1.f, 1e-3f);
    EXPECT_EQ(groundHears.lastCollision.rigidbody, b.getComponent<engine::RigidBody>());
}

TEST_F(ContactEvents, ABodyPassingThroughATriggerEntersOnceAndAgainAfterLeaving) {
    auto& gate = object("Gate", {0, 0, 0});
    box(gate, {1, 4, 4}, true);
    auto& gateHears = gate.addComponent<ContactProbe>();
    auto& b = ball(0, false);
    b.setPosition({-3, 0, 0});
    auto& ballHears = b.addComponent<ContactProbe>();
    auto* rb = b.getComponent<engine::RigidBody>();
    rb->setVelocity({5, 0, 0});

    steps(60);  // 1.2 s at 5 m/s: from x = -3 through the gate to x = 3
    EXPECT_EQ(gateHears.triggers, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballHears.triggers, std::vector<std::string>{"Gate"});
    EXPECT_TRUE(gateHears.collisions.empty() && ballHears.collisions.empty());
    EXPECT_NEAR(rb->velocity().x, 5.f, 1e-4f) << "a trigger pushes nothing back";
    EXPECT_NEAR(b.position().x, 3.f, 0.05f);

    rb->setVelocity({-5, 0, 0});
    steps(60);
    EXPECT_EQ(gateHears.triggers.size(), 2u) << "back through: it entered again";
    EXPECT_EQ(ballHears.triggers.size(), 2u);
}

TEST_F(ContactEvents, TheBodyHearsAboutTheContactsOfItsChildren) {
    // An aircraft-like body whose trigger sits on a child object, flying into a static post.
    auto& plane = object("Plane", {-3, 0, 0});
    auto& planeHears = plane.addComponent<ContactProbe>();
    auto& rb = body(plane);
    auto& sensor = engine().createObject("Sensor", &plane);
    auto& sensorHears = sensor.addComponent<ContactProbe>();
    sensor.addComponent<engine::SphereCollider>().setTrigger(true);
    auto& post = object("Post", {0, 0, 0});
    box(post, {0.5f, 4, 4});
    auto& postHears = post.addComponent<ContactProbe>();
    rb.setVelocity({5, 0, 0});

    steps(30);
    EXPECT_EQ(planeHears.triggers, std::vector<std::string>{"Post"});
    EXPECT_EQ(sensorHears.triggers, std::vector<std::string>{"Post"});
    EXPECT_EQ(postHears.triggers, std::vector<std::string>{"Sensor"}) << "the collider that touched it";
    EXPECT_EQ(sensor.getComponent<engine::SphereCollider>()->attachedRigidbody(), &rb);
}

TEST_F(ContactEvents, AFastBodyHitsAThinWallInsteadOfPassingThrough) {
    auto& wall = object("Wall", {0, 0, 0});
    box(wall, {0.2f, 10, 10});
    auto& wallHears = wall.addComponent<ContactProbe>();
    auto& b = ball(0, false);
    b.setPosition({-5, 0, 0});
    // 3.3 m a step: without a sweep its places (-5, -1.7, 1.6) would straddle the 0.2 m wall.
    b.getComponent<engine::RigidBody>()->setVelocity({165, 0, 0});
    steps(10);
    EXPECT_EQ(wallHears.collisions, std::vector<std::string>{"Ball"});
    EXPECT_LT(b.position().x, 0.f);
}

TEST_F(ContactEvents, ABodyDoesNotTouchItsOwnColliders) {
    auto& plane = object("Plane");
    auto& hears = plane.addComponent<ContactProbe>();
    body(plane);
    box(plane);
    plane.addComponent<engine::SphereCollider>().setTrigger(true);
    auto& wing = engine().createObject("Wing", &plane);
    wing.setLocalPosition({0.8f, 0, 0});
    box(wing);
    steps(5);
    EXPECT_TRUE(hears.collisions.empty());
    EXPECT_TRUE(hears.triggers.empty());
}

// Kinematic bodies push but do not feel; they meet triggers, and nothing static.
TEST_F(ContactEvents, KinematicBodiesMeetMovingBodiesAndTriggersButNotStaticColliders) {
    auto& wall = object("Wall", {2, 0, 0});
    box(wall, {1, 4, 4});
    auto& wallHears = wall.addComponent<ContactProbe>();
    auto& gate = object("Gate", {-2, 0, 0});
    box(gate, {1, 4, 4}, true);
    auto& gateHears = gate.addComponent<ContactProbe>();
    auto& car = object("Car");
    box(car);
    auto& carBody = body(car);
    carBody.setKinematic(true);

    for (int i = 1; i <= 25; ++i) {  // into the wall and out again
        carBody.movePosition({0.1f * i, 0, 0});
        steps(1);
    }
    EXPECT_TRUE(wallHears.collisions.empty());
    EXPECT_NEAR(car.position().x, 2.5f, 1e-4f) << "a kinematic body goes where it is moved";
    for (int i = 1; i <= 50; ++i) {
        carBody.movePosition({2.5f - 0.1f * i, 0, 0});
        steps(1);
    }
    EXPECT_EQ(gateHears.triggers, std::vector<std::string>{"Car"});
}

// Behaviours told about a contact may destroy or deactivate either object. A side that has
// left the world is not told, nor is anyone about it; an object only marked for destruction at
// the frame's end gets no more steps, as for frames, but the other side still hears of it. The
// body's side is told first.
struct Heard {
    std::vector<std::string> lines;
};

struct Listener : engine::Behaviour {
    Heard* heard = nullptr;
    std::string label;
    void onCollisionEnter(engine::Collision& c) override { heard->lines.push_back(label + " heard " + c.object->name()); }
};

struct Wrecker : Listener {
    enum class Act { DestroyOtherNow, DestroySelfNow, DeactivateOther, DestroyOtherLater } act{};
    void onCollisionEnter(engine::Collision& c) override {
        Listener::onCollisionEnter(c);
        engine::Engine& e = engine::Engine::current();
        switch (act) {
            case Act::DestroyOtherNow: e.destroyImmediate(*c.object); break;
            case Act::DestroySelfNow: e.destroyImmediate(object()); break;
            case Act::DeactivateOther: c.object->setActive(false); break;
            case Act::DestroyOtherLater: e.destroy(*c.object); break;
        }
    }
};

TEST_F(ContactEvents, DestroyingOrDeactivatingDuringDispatchIsSafe) {
    struct Case {
        const char* what;
        Wrecker::Act act;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"destroy the ground at once", Wrecker::Act::DestroyOtherNow, {"wrecker heard Ground"}},
        {"destroy the ball itself at once", Wrecker::Act::DestroySelfNow, {"wrecker heard Ground"}},
        {"deactivate the ground", Wrecker::Act::DeactivateOther, {"wrecker heard Ground"}},
        {"destroy the ground at the frame's end", Wrecker::Act::DestroyOtherLater,
         {"wrecker heard Ground", "second heard Ground"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Heard heard;
        auto& g = object("Ground", {0, -0.5f, 0});
        box(g, {10, 1, 10});
        auto& groundListener = g.addComponent<Listener>();
        groundListener.heard = &heard;
        groundListener.label = "ground";
        engine::Handle<engine::SceneObject> groundObject = &g;
        auto& b = ball(0.6f);
        engine::Handle<engine::SceneObject> ballObject = &b;
        auto& wrecker = b.addComponent<Wrecker>();
        wrecker.heard = &heard;
        wrecker.label = "wrecker";
        wrecker.act = c.act;
        auto& second = b.addComponent<Listener>();
        second.heard = &heard;
        second.label = "second";

        steps(20);

        EXPECT_EQ(heard.lines, c.heard);
        if (groundObject) engine().destroyImmediate(*groundObject);
        if (ballObject) engine().destroyImmediate(*ballObject);
        EXPECT_EQ(physics.colliderCount(), 0u);
        EXPECT_EQ(physics.bodyCount(), 0u);
    }
}

// The world after the engine (the game's order) is covered by every fixture; here it goes first.
TEST(PhysicsWorldLifetime, AWorldDestroyedBeforeTheEngineLetsGoOfItsComponents) {
    testing_support::TestWorld world{kStep};
    auto physics = std::make_unique<engine::PhysicsWorld>();
    world.engine().addSubsystem(*physics);
    auto& o = world.engine().createObject("Crate");
    o.addComponent<engine::BoxCollider>();
    auto& rb = o.addComponent<engine::RigidBody>();
    world.frames(3);
    EXPECT_LT(o.position().y, 0.f);
    EXPECT_EQ(engine::PhysicsWorld::current(), physics.get());

    physics.reset();
    EXPECT_EQ(engine::PhysicsWorld::current(), nullptr);
    const float y = o.position().y;
    world.frames(3);  // the engine steps without it; the components are inert now
    EXPECT_EQ(o.position().y, y);
    EXPECT_EQ(rb.velocity(), Vec3(0));
    o.setActive(false);
    o.setActive(true);
}

TEST(PhysicsWorldLifetime, WithoutAWorldComponentsAreInertAndSayNothing) {
    engine::LogCapture log;
    testing_support::TestWorld world{kStep};
    auto& o = world.engine().createObject("Crate");
    o.addComponent<engine::BoxCollider>().setSize({2, 2, 2});
    auto& rb = o.addComponent<engine::RigidBody>();
    rb.setVelocity({1, 2, 3});
    rb.addForce({0, 100, 0});
    rb.moveRotation(engine::euler(0, 90, 0));
    world.frames(5);
    EXPECT_EQ(o.position(), Vec3(0));
    EXPECT_EQ(o.rotation(), engine::identityRotation());
    EXPECT_EQ(rb.velocity(), Vec3(1, 2, 3));
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics::raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace physics_test
