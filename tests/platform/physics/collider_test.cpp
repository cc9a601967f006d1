// Colliders: each shape's extent with the object's scale and the centre offset (measured by
// ray casts), height fields and meshes with their bad data, static colliders following their
// object, leaving and re-entering the world, and static shapes on bodies.
#include "platform/physics/collider.h"

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"

namespace physics_test {
namespace {

// Measures shapes from outside: a test places an object, adds a collider and casts rays at it, so
// a wrong size, scale or centre shows up as a wrong distance or a miss. `distanceAlong` does the
// casting for `hits` too, and it asks for triggers as well, so a trigger in the way counts as a
// hit. The physics world belongs to the fixture and is shared by all shapes in one test, so a loop
// over cases destroys its object before the next one. Some changes are visible to a ray at once,
// while others are checked only after `steps(1)`.
class Colliders : public PhysicsTest {
protected:
    // Distance from `origin` along `direction` to the first collider, or -1.
    float distanceAlong(Vec3 origin, Vec3 direction) {
        engine::RaycastHit hit;
        return engine::Physics::raycast(origin, direction, 1000.f, hit, true) ? hit.distance : -1.f;
    }
    bool hits(Vec3 origin, Vec3 direction) { return distanceAlong(origin, direction) >= 0; }
};

// The expected distance is the ray's start minus the shape's near surface. With centre (0, 1, 0)
// and scale 2 the box centre goes to y = 2 and its top to 3, so a ray from y = 10 travels 7: the
// scale applies to the offset too. The sphere takes the largest axis, 0.5 * 3 = 1.5, which leaves
// 8.5.
TEST_F(Colliders, ShapesTakeTheObjectsScaleAndTheCentreOffset) {
    struct Case {
        const char* what;
        engine::ColliderShape shape;
        Vec3 scale;
        Vec3 center;
        Vec3 from, along;  // the ray, from outside
        float distance;
    };
    const Vec3 down{0, -1, 0}, back{0, 0, -1}, left{-1, 0, 0};
    const Case cases[] = {
        {"unit box", engine::ColliderShape::Box, {1, 1, 1}, {0, 0, 0}, {0, 10, 0}, down, 9.5f},
        {"box scaled 2 high", engine::ColliderShape::Box, {1, 2, 1}, {0, 0, 0}, {0, 10, 0}, down, 9.f},
        {"box with a centre 1 up, scaled 2", engine::ColliderShape::Box, {2, 2, 2}, {0, 1, 0}, {0, 10, 0}, down, 7.f},
        {"sphere r 0.5 scaled (1, 3, 1): the largest", engine::ColliderShape::Sphere, {1, 3, 1}, {0, 0, 0},
         {10, 0, 0}, left, 8.5f},
        {"capsule along z, 4 long", engine::ColliderShape::Capsule, {1, 1, 1}, {0, 0, 0}, {0, 0, 10}, back, 8.f},
        {"capsule along z, across", engine::ColliderShape::Capsule, {1, 1, 1}, {0, 0, 0}, {10, 0, 0}, left, 9.5f},
        {"capsule along z scaled 2 along z", engine::ColliderShape::Capsule, {1, 1, 2}, {0, 0, 0}, {0, 0, 10}, back,
         6.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& o = object("Shape");
        o.setLocalScale(c.scale);
        engine::Collider* collider = nullptr;
        switch (c.shape) {
            case engine::ColliderShape::Box: collider = &o.addComponent<engine::BoxCollider>(); break;
            case engine::ColliderShape::Sphere: collider = &o.addComponent<engine::SphereCollider>(); break;
            // The height counts the round ends: 4 along z reaches 2 m from the centre, so the ray
            // from z = 10 travels 8. Scaled 2 along z it reaches 4 m and the ray travels 6.
            case engine::ColliderShape::Capsule: {
                auto& cap = o.addComponent<engine::CapsuleCollider>();
                cap.setHeight(4);
                cap.setDirection(2);
                collider = &cap;
                break;
            }
            // FAIL() returns from the test, so `collider` is never null below the switch.
            default: FAIL();
        }
        collider->setCenter(c.center);
        EXPECT_NEAR(distanceAlong(c.from, c.along), c.distance, 5e-3f);  // Bullet's convex casts are that close
        // Gone at once rather than at the frame's end, since the next case casts at the same place
        // with no step in between.
        engine().destroyImmediate(o);
    }
}

// The object's position is sample (0, 0), not the middle of the field, so the samples span x 100
// to 106 and z 200 to 206. The heights 1 and 2 at mirrored places would show up x and z being
// swapped.
TEST_F(Colliders, AHeightFieldStartsAtItsObjectAndRunsAlongXAndZ) {
    // 4 x 4 samples 2 m apart, flat but for three inner samples; heights[z * 4 + x].
    auto& land = object("Land", {100, 5, 200});
    auto& field = land.addComponent<engine::HeightFieldCollider>();
    field.setGrid(4, 4, 2.f, {0, 0, 0, 0,  //
                              0, 3, 1, 0,  //
                              0, 2, 0, 0,  //
                              0, 0, 0, 0});
    EXPECT_TRUE(field.isInWorld());
    const Vec3 down{0, -1, 0};
    EXPECT_NEAR(distanceAlong({102, 50, 202}, down), 50 - 5 - 3.f, 1e-3f) << "sample (1, 1)";
    EXPECT_NEAR(distanceAlong({104, 50, 202}, down), 50 - 5 - 1.f, 1e-3f) << "sample (2, 1)";
    EXPECT_NEAR(distanceAlong({102, 50, 204}, down), 50 - 5 - 2.f, 1e-3f) << "sample (1, 2)";
    // Halfway between samples 2 and 3 on both axes; the four corners of that cell are 0, so the
    // surface is at the object's own y = 5.
    EXPECT_NEAR(distanceAlong({105, 50, 205}, down), 50 - 5 - 0.f, 1e-3f);
    EXPECT_FALSE(hits({99, 50, 202}, down)) << "nothing before sample 0";
    EXPECT_FALSE(hits({107, 50, 202}, down)) << "nothing past the last sample";

    land.setLocalScale({2, 2, 2});  // a new size is a new shape, at the next step
    steps(1);
    // Scale 2 makes the cells 4 m and the heights double: sample (1, 1) moves to (104, 204) and
    // rises to 5 + 6 = 11, which leaves 39 m of the ray.
    EXPECT_NEAR(distanceAlong({104, 50, 204}, down), 50 - 5 - 6.f, 1e-3f) << "sample (1, 1)";
}

TEST_F(Colliders, UnusableGridsAndMeshesAreLeftOutWithAnErrorAndEmptyOnesSilently) {
    engine::LogCapture log;
    struct Case {
        const char* what;
        int x, z;
        float cell;
        std::size_t heights;
        bool error;
    };
    const Case grids[] = {
        {"empty", 0, 0, 1, 0, false},
        {"too few heights", 3, 3, 1, 8, true},
        {"one sample wide", 1, 4, 1, 4, true},
        {"no cell size", 2, 2, 0, 4, true},
    };
    for (const Case& c : grids) {
        SCOPED_TRACE(c.what);
        log.clear();
        auto& o = object("Land");
        auto& f = o.addComponent<engine::HeightFieldCollider>();
        f.setGrid(c.x, c.z, c.cell, std::vector<float>(c.heights, 0.f));
        EXPECT_FALSE(f.isInWorld());
        EXPECT_FALSE(hits({0.5f, 10, 0.5f}, {0, -1, 0}));
        // Exactly one line for a bad grid. The count also covers `addComponent`, so a field that
        // has no grid yet must stay silent.
        EXPECT_EQ(log.lines().size(), c.error ? 1u : 0u);
        EXPECT_EQ(log.containsSubstring("HeightFieldCollider on \"Land\""), c.error);
        engine().destroyImmediate(o);
    }
    log.clear();
    auto& o = object("Rock");
    auto& m = o.addComponent<engine::MeshCollider>();
    EXPECT_TRUE(log.lines().empty()) << "an empty mesh is no error";
    // Index 3 is out of range, as three vertices allow only 0 to 2.
    m.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
    EXPECT_FALSE(m.isInWorld());
    EXPECT_TRUE(log.containsSubstring("MeshCollider on \"Rock\""));
    // Two indices do not make a whole triangle.
    m.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1});
    EXPECT_FALSE(m.isInWorld());
}

TEST_F(Colliders, AMeshIsHitOnEitherFaceAtItsScaledPlace) {
    auto& o = object("Ramp", {0, 2, 0});
    o.setLocalScale({10, 1, 10});
    auto& m = o.addComponent<engine::MeshCollider>();
    // A 1 x 1 square in the object's xz plane, as two triangles.
    m.setMesh({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3});
    // Scaled by 10 the square covers 0 to 10 in x and z at y = 2. The point (9, 9) lies on the
    // diagonal the two triangles share, so a gap along that edge would let the ray through.
    EXPECT_NEAR(distanceAlong({9, 10, 9}, {0, -1, 0}), 8.f, 1e-3f);
    EXPECT_NEAR(distanceAlong({9, -10, 9}, {0, 1, 0}), 12.f, 1e-3f);
    EXPECT_FALSE(hits({11, 10, 5}, {0, -1, 0}));
}

TEST_F(Colliders, StaticShapesMoveWithAKinematicBodyAndAreLeftOutOfOthers) {
    engine::LogCapture log;
    auto& lift = object("Lift");
    auto& rb = body(lift);
    // Set before the mesh gets its triangles: a mesh on a body that is not kinematic is left out
    // with an error, as the end of the test shows.
    rb.setKinematic(true);
    auto& m = lift.addComponent<engine::MeshCollider>();
    m.setMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
    EXPECT_TRUE(m.isInWorld());
    EXPECT_TRUE(log.lines().empty());
    rb.movePosition({0, 3, 0});
    steps(1);
    // `movePosition` is carried out by the step; the mesh is then at y = 3, 7 m below the ray's
    // start.
    EXPECT_NEAR(distanceAlong({0, 10, 0}, {0, -1, 0}), 7.f, 1e-3f);

    rb.setKinematic(false);
    // No step in between: the switch itself takes the mesh out of the world.
    EXPECT_FALSE(m.isInWorld());
    EXPECT_TRUE(log.containsSubstring("MeshCollider on \"Lift\""));
    EXPECT_FALSE(hits({0, 10, 0}, {0, -1, 0}));
}

TEST_F(Colliders, AColliderOnADeactivatedObjectLeavesTheWorldAndComesBack) {
    auto& wall = object("Wall", {0, 0, 10});
    auto& c = box(wall, {4, 4, 1});
    ASSERT_TRUE(hits({0, 0, 0}, {0, 0, 1}));
    // Taken while the wall is in the world, so the check below shows that exactly one collider
    // left.
    const std::size_t before = physics.colliderCount();

    wall.setActive(false);
    EXPECT_FALSE(c.isInWorld());
    EXPECT_FALSE(hits({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(physics.colliderCount(), before - 1);
    wall.setActive(true);
    EXPECT_TRUE(hits({0, 0, 0}, {0, 0, 1}));

    c.setEnabled(false);
    EXPECT_FALSE(hits({0, 0, 0}, {0, 0, 1}));
    c.setEnabled(true);
    EXPECT_TRUE(hits({0, 0, 0}, {0, 0, 1}));

    // A body no longer lands on it while it is away.
    wall.setActive(false);
    auto& crate = object("Crate", {0, 2, 10});
    box(crate);
    body(crate, true);
    steps(50);
    // 50 steps are 1 s, in which the crate falls freely by about 4.9 m, from y = 2 to about -2.9.
    // A wall still in the world, with its top at y = 2, would have held it up.
    EXPECT_LT(crate.position().y, -1.f);
}

TEST_F(Colliders, AStaticColliderFollowsItsObject) {
    auto& tile = object("Tile", {0, 0, 10});
    box(tile, {4, 4, 1});
    tile.setPosition({50, 0, 10});
    // No step has run since the move, so the ray cast itself has to take the new position into
    // account.
    EXPECT_FALSE(hits({0, 0, 0}, {0, 0, 1})) << "a ray cast sees where the object is now";
    EXPECT_TRUE(hits({50, 0, 0}, {0, 0, 1}));

    // And a body rests on it where it went, also once it is moved under the body.
    auto& crate = object("Crate", {50, 3, 10});
    box(crate);
    body(crate, true);
    steps(200);  // lands, then sleeps after 2 s at rest
    EXPECT_NEAR(crate.position().y, 2.5f, 0.05f);
    // The tile's top drops from y = 2 to 1, so the crate's centre has to come down from 2.5 to
    // 1.5. A body left asleep would hang in the air at 2.5.
    tile.setPosition({50, -1, 10});
    steps(60);
    EXPECT_NEAR(crate.position().y, 1.5f, 0.05f) << "the sleeping crate woke and followed";
}

// The wing has no body of its own and is part of the plane's. The body is made without gravity, so
// the plane stays at the origin and only the wing's local move can change what the rays hit.
TEST_F(Colliders, AChildColliderMovedOnItsBodyIsPlacedAgain) {
    auto& plane = object("Plane");
    body(plane);
    auto& wing = engine().createObject("Wing", &plane);
    wing.setLocalPosition({3, 0, 0});
    box(wing);
    EXPECT_TRUE(hits({3, 10, 0}, {0, -1, 0}));
    wing.setLocalPosition({-3, 0, 0});
    steps(1);
    EXPECT_FALSE(hits({3, 10, 0}, {0, -1, 0}));
    EXPECT_TRUE(hits({-3, 10, 0}, {0, -1, 0}));
}

}  // namespace
}  // namespace physics_test
