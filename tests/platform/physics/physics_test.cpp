// Ray casts: the nearest collider with its distance, point and normal, triggers only when
// asked, the length limit, and colliders of a body found by their own object.
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <limits>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Casts rays at boxes in known places and checks what comes back in `hit`. Tests go through
// `cast`, which clears `hit` first, so nothing from an earlier ray can pass for a new result.
// Expected distances run to the near face: a box 2 deep at z = 10 is met at 9.
class Raycast : public PhysicsTest {
protected:
    engine::RaycastHit hit;
    bool cast(Vec3 origin, Vec3 direction, float maxDistance = 100.f, bool triggers = false) {
        hit = {};
        return engine::Physics::raycast(origin, direction, maxDistance, hit, triggers);
    }
};

TEST_F(Raycast, HitsTheFirstColliderWithItsDistancePointAndNormal) {
    auto& near = object("Near", {0, 0, 10});
    auto& nearBox = box(near, {2, 2, 2});
    box(object("Far", {0, 0, 20}), {2, 2, 2});

    // The distance comes back in world units, 9 and not 9 / 5 = 1.8, although the direction is 5
    // long.
    ASSERT_TRUE(cast({0, 0, 0}, {0, 0, 5}));  // the direction need not be unit length
    EXPECT_EQ(hit.collider, &nearBox);
    EXPECT_EQ(hit.object, &near);
    EXPECT_NEAR(hit.distance, 9.f, 1e-3f);
    EXPECT_NEAR(glm::length(hit.point - Vec3(0, 0, 9)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal - Vec3(0, 0, -1)), 0.f, 1e-3f);

    ASSERT_TRUE(cast({0, 0, 30}, {0, 0, -1}));  // from the other side the far one is first
    EXPECT_EQ(hit.object->name(), "Far");
    EXPECT_NEAR(hit.distance, 9.f, 1e-3f);
}

TEST_F(Raycast, MissesWhatIsOutOfReachAndAnswersFalseForNothingToCast) {
    box(object("Box", {0, 0, 10}), {2, 2, 2});
    // The near face is at z = 9, so limits of 8.9 and 9.1 fall just short of it and just past it.
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 1}, 8.9f));
    EXPECT_TRUE(cast({0, 0, 0}, {0, 0, 1}, 9.1f));
    EXPECT_TRUE(cast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity()));
    // A zero direction has no line to follow and counts as a miss.
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(cast({0, 0, 0}, {0, 1, 0}));
}

TEST_F(Raycast, SkipsTriggersUnlessAsked) {
    box(object("Ring", {0, 0, 5}), {4, 4, 1}, true);
    box(object("Wall", {0, 0, 10}), {4, 4, 1});
    ASSERT_TRUE(cast({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(hit.object->name(), "Wall");
    // The trigger is the nearer of the two, with its face at 5 - 0.5 = 4.5, so it wins once
    // triggers are asked for.
    ASSERT_TRUE(cast({0, 0, 0}, {0, 0, 1}, 100.f, true));
    EXPECT_EQ(hit.object->name(), "Ring");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// The three boxes belong to one body, but `hit.object` names the child that carries the collider;
// the body is reached through `attachedRigidbody`. The wings are 0.2 thick, so their top is at y =
// 0.1 and the ray from 10 travels 9.9.
TEST_F(Raycast, FindsEachColliderOfABodyByItsOwnObject) {
    auto& plane = object("Plane");
    body(plane);
    box(plane, {1, 1, 1});
    auto& left = engine().createObject("LeftWing", &plane);
    left.setLocalPosition({-3, 0, 0});
    box(left, {2, 0.2f, 1});
    auto& right = engine().createObject("RightWing", &plane);
    right.setLocalPosition({3, 0, 0});
    auto& rightBox = box(right, {2, 0.2f, 1});

    ASSERT_TRUE(cast({3, 10, 0}, {0, -1, 0}));
    EXPECT_EQ(hit.collider, &rightBox);
    EXPECT_NEAR(hit.distance, 9.9f, 1e-3f);
    ASSERT_TRUE(cast({-3, 10, 0}, {0, -1, 0}));
    EXPECT_EQ(hit.object, &left);
    ASSERT_TRUE(cast({0, 10, 0}, {0, -1, 0}));
    EXPECT_EQ(hit.object, &plane);
    EXPECT_EQ(hit.collider->attachedRigidbody(), plane.getComponent<engine::RigidBody>());
}

}  // namespace
}  // namespace physics_test
