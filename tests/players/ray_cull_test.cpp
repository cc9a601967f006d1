// The bot's ray cull against the real physics: "may not hit" must never be said of a ray the
// physics world sees hit the collider, whatever the shape and its placement; and rays plainly
// clear of the shape are culled, so the bot skips those casts.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "players/ray_cull.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;

// A small deterministic generator, so every run casts the same rays.
struct Lcg {
    // The whole state of the generator: two copies holding the same value give the same draws from
    // there on.
    std::uint64_t s;
    float unit() {
        // The unsigned product wraps modulo 2^64, which is well defined and part of how the
        // generator steps.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // The shift keeps the top 24 bits, as many as a float holds exactly, so the result is at
        // least 0 and stays below 1. A shifted value of 2^23, for example, gives 0.5.
        return static_cast<float>(s >> 40) / static_cast<float>(1ull << 24);
    }
    float in(float lo, float hi) { return lo + (hi - lo) * unit(); }
};

enum class Shape { Grid, Box, Sphere, Capsule };

// One row of the table below: position, euler and scale go to the object, center to the collider
// on it, and what names the row in a failure.
struct Placement {
    const char* what;
    Shape shape;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    Vec3 center;
};

// Adds the collider to the object and returns it as its base type, so the caller can set the
// centre the same way for every shape.
engine::Collider& addShape(engine::SceneObject& o, Shape s) {
    switch (s) {
        case Shape::Grid: {
            auto& g = o.addComponent<engine::HeightFieldCollider>();
            // 6 x 5 samples 4 m apart: a ridge, a pit and a flat rim.
            g.setGrid(6, 5, 4.f, {0, 0, 0, 0, 0, 0,  //
                                  0, 9, 3, -4, 1, 0,  //
                                  0, 12, 2, -6, 5, 0,  //
                                  0, 7, 1, -2, 2, 0,  //
                                  0, 0, 0, 0, 0, 0});
            return g;
        }
        case Shape::Box: {
            auto& b = o.addComponent<engine::BoxCollider>();
            b.setSize({2, 1, 5});
            return b;
        }
        case Shape::Sphere: {
            auto& sp = o.addComponent<engine::SphereCollider>();
            sp.setRadius(1.5f);
            return sp;
        }
        case Shape::Capsule: {
            auto& c = o.addComponent<engine::CapsuleCollider>();
            c.setRadius(0.5f);
            c.setHeight(4.f);
            c.setDirection(0);
            return c;
        }
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    throw std::logic_error("shape");
}

TEST(RayCull, NeverCullsARayThePhysicsSeesHitAndCullsClearOnes) {
    const Placement placements[] = {
        {"grid as placed", Shape::Grid, {10, 2, -5}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
        {"grid turned and scaled", Shape::Grid, {-3, 1, 4}, {0, 35, 0}, {1.5f, 2, 0.75f}, {-9, 4, -13}},
        {"grid tilted", Shape::Grid, {0, 0, 0}, {20, -50, 10}, {1, 1, 1}, {0, 0, 0}},
        {"grid upside down", Shape::Grid, {2, 3, 1}, {180, 0, 0}, {1, 1, 1}, {0, 0, 0}},
        {"box turned, off centre", Shape::Box, {4, 5, 6}, {30, 60, 10}, {3, 1, 2}, {1, 0, -1}},
        {"sphere scaled", Shape::Sphere, {-2, 7, 3}, {0, 0, 0}, {2, 2, 2}, {0, 1, 0}},
        {"capsule turned", Shape::Capsule, {1, 4, -2}, {0, 0, 70}, {1, 1.5f, 1}, {0.5f, 0, 0}},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.what);
        testing_support::TestWorld world;
        engine::PhysicsWorld physics;
        world.engine().addSubsystem(physics);
        auto& o = world.engine().createObject("Shape");
        o.setPosition(p.position);
        o.setEulerAngles(p.euler);
        o.setLocalScale(p.scale);
        engine::Collider& c = addShape(o, p.shape);
        c.setCenter(p.center);
        // The frame comes before the cull is built and the first ray is cast, and the assertion
        // after it stops the test if the collider has not joined the physics world.
        world.frame();
        ASSERT_TRUE(c.isInWorld());
        const Skyrig::RayCull cull(c);

        // Starts again at 42 for each placement, so adding or reordering rows leaves the rays of
        // the others as they were.
        Lcg rng{42};
        int hits = 0, culled = 0;
        for (int i = 0; i < 4000; ++i) {
            // From anywhere around, towards a point near the shape, ending short of it or past it.
            const Vec3 from = p.position + Vec3(rng.in(-40, 40), rng.in(-40, 40), rng.in(-40, 40));
            // Without a centre offset a grid extends from its corner, 5 gaps of 4 m by 4 gaps, or
            // 20 by 16 m; targets within 4 m would try little more than that corner.
            const float spread = p.shape == Shape::Grid ? 15.f : 4.f;  // about the shape's size
            const Vec3 towards = p.position + Vec3(rng.in(-spread, spread), rng.in(-spread, spread),
                                                   rng.in(-spread, spread));
            // Normalizing a vector of almost no length would give a meaningless direction.
            if (glm::length(towards - from) < 1e-3f) continue;
            const Vec3 dir = glm::normalize(towards - from);
            // For a target 40 m away the reach is between 20 and 60 m.
            const float reach = glm::length(towards - from) * rng.in(0.5f, 1.5f);
            engine::RaycastHit hit;
            const bool hits_ = engine::Physics::raycast(from, dir, reach, hit) && hit.collider == &c;
            const bool may = cull.mayHit(from, dir, reach);
            // The cull prepared once per collider and the one-off function must give the same
            // answer for every ray.
            EXPECT_EQ(may, Skyrig::rayMayHit(c, from, dir, reach)) << "ray " << i;
            // The check runs one way: a ray that may hit but misses costs only a cast, while a
            // culled hit would hide the rock.
            if (hits_) {
                ++hits;
                EXPECT_TRUE(may) << "ray " << i << " hits at " << hit.distance << " m but was culled";
            }
            if (!may) ++culled;
        }
        // Enough rays of both kinds for the comparison to mean something.
        EXPECT_GT(hits, 100);
        // A cull that said "may hit" to everything would pass all the checks above and fail here.
        EXPECT_GT(culled, 500);
    }
}

TEST(RayCull, RaysCloseAboveBelowAndBesideAGrid) {
    testing_support::TestWorld world;
    engine::PhysicsWorld physics;
    world.engine().addSubsystem(physics);
    auto& o = world.engine().createObject("Land");
    o.setPosition({100, 5, 200});
    auto& g = o.addComponent<engine::HeightFieldCollider>();
    // The land covers x 100 to 120 and z 200 to 220, its rim at y 5 and its peak at y 13 over
    // (110, 210).
    g.setGrid(3, 3, 10.f, {0, 0, 0,  //
                           0, 8, 0,  //
                           0, 0, 0});
    world.frame();
    const Skyrig::RayCull cull(g);
    const Vec3 down{0, -1, 0}, east{1, 0, 0};
    // Here the exact answer is expected, culled or not. Falling from y 20, a reach of 6 stops at
    // 14, above the peak, and 8 gets to 12, below it. The grazing ray passes 0.2 m over the peak
    // and must still be kept, so the cull needs some margin, but less than the 1 m of the ray at y
    // 14.
    struct Case {
        const char* what;
        Vec3 from, dir;
        float reach;
        bool may;
    } cases[] = {
        {"falls short of the peak", {110, 20, 210}, down, 6.f, false},
        {"reaches the peak", {110, 20, 210}, down, 8.f, true},
        {"passes over the peak", {95, 14.f, 210}, east, 30.f, false},
        {"grazes the peak", {95, 13.2f, 210}, east, 30.f, true},
        {"runs beneath the flat rim", {95, 3, 200}, east, 30.f, false},
        {"passes beside the grid", {95, 20, 240}, down, 40.f, false},
        {"ends over a cell short of the grid", {60, 5, 210}, east, 19.f, false},
        {"ends inside the grid", {60, 5, 210}, east, 41.f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cull.mayHit(c.from, c.dir, c.reach), c.may) << c.what;
        engine::RaycastHit hit;
        // No hit is demanded where may is true, since a ray kept by the margin can miss.
        if (engine::Physics::raycast(c.from, c.dir, c.reach, hit)) {
            EXPECT_TRUE(c.may) << c.what << " hits";
        }
    }
}

}  // namespace
