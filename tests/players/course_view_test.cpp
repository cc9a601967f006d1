// What the bot sees of a chunk, laid by the real spawner (turned either way): the rock of a
// bridge, a walled window, a trench roof and a spire is solid where the chunk has it and open
// where its rings show the way; the canyon's middle is found from the ground alone.
#include "players/course_view.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/physics/height_field_collider.h"
#include "platform/physics/physics_world.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;

struct Probe {
    Vec3 local;  // in the chunk, as the generator laid it out
    bool solid;
};

struct Case {
    const char* chunk;
    std::vector<Probe> probes;
};

TEST(CourseViewTest, SeesTheRockOfEachChunkEitherWayRound) {
    const Case cases[] = {
        {"chunk_window", {{{33, 132, 0}, false}, {{-40, 130, 0}, true}, {{33, 185, 0}, true}, {{33, 80, 0}, true},
                          {{20, 130, -170}, false}}},
        {"chunk_trench", {{{0, 60, 0}, false}, {{0, 130, -100}, true}, {{0, 230, 50}, true}, {{0, 110, -200}, false}}},
        {"chunk_bridge", {{{0, 85, 0}, false}, {{0, 130, 0}, true}, {{0, 112, -180}, false}}},
        {"chunk_spires", {{{0, 130, -150}, true}, {{24, 128, -150}, false}, {{0, 5, 100}, true}}},
        {"chunk_bend", {{{88, 130, 0}, false}, {{-10, 130, 0}, true}}},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(std::string(c.chunk) + " seed " + std::to_string(seed));
            engine::PhysicsWorld physics;
            testing_support::TestWorld w;
            w.engine().addSubsystem(physics);
            w.engine().random().seed(seed);
            ASSERT_FALSE(w.loadText(R"({ "objects": [
                { "name": "Player", "position": [0, 130, -1000] },
                { "name": "Spawner", "components": [ { "type": "TapuManager", "TapuPrefab": [")" +
                                    std::string(c.chunk) + R"("], "numberoftapu": 1, "tapulenght": 600,
                  "playertransform": "Player" } ] } ] })")
                             .empty());
            w.frame();
            engine::SceneObject* player = w.engine().find("Player");
            engine::SceneObject* chunk = nullptr;
            for (auto& o : w.engine().allObjects())
                if (o->parent() == nullptr && o->name().rfind("Chunk", 0) == 0) chunk = o.get();
            ASSERT_TRUE(player && chunk);
            Skyrig::CourseView view;
            view.gather(*player, player->position());
            EXPECT_FALSE(view.rings().empty());
            for (const Probe& p : c.probes) {
                const Vec3 world = chunk->transformPoint(p.local);
                EXPECT_EQ(view.blocked(world, 0.f, 2.f), p.solid) << "at " << p.local.x << " " << p.local.y << " " << p.local.z;
            }
            w.engine().removeSubsystem(physics);
        }
    }
}

// A flat grid of 17 x 17 samples 2 m apart with one spike 40 m high at sample (8, 8) - the
// corner of four cells, whose highest samples (and their neighbours' within a margin) the view
// skips high-flying points by - asked about with a 5 m margin: the spike is solid however a
// point comes near it, straight over it, beside it on either side of the corner or on its slope,
// and nothing else is but the flat ground itself.
TEST(CourseViewTest, AGroundSpikeIsSeenFromEverySideOfItsTileEdge) {
    testing_support::TestWorld w;
    auto& ground = w.engine().createObject("Ground");
    ground.setTag("Finish");
    std::vector<float> heights(17 * 17, 0.f);
    heights[8 * 17 + 8] = 40.f;
    ground.addComponent<engine::HeightFieldCollider>().setGrid(17, 17, 2.f, heights);
    auto& aircraft = w.engine().createObject("Aircraft");
    Skyrig::CourseView view;
    view.gather(aircraft, Vec3(0, 50, -100));
    const Probe probes[] = {
        {{16, 44, 16}, true},    // straight over the spike, within the margin
        {{16, 46, 16}, false},   // just beyond it
        {{21, 30, 16}, true},    // beside it across the corner, three cells on: a margin away is rock
        {{11, 30, 16}, true},    // beside it on this side
        {{16, 30, 21}, true},    // beside it along z, three rows of cells on
        {{16, 30, 11}, true},
        {{22, 30, 16}, false},   // more than a margin to the side
        {{4, 4, 4}, true},       // the flat ground itself
        {{4, 10, 4}, false},
        {{16, 30, 40}, false},   // off the grid
    };
    for (const Probe& p : probes)
        EXPECT_EQ(view.blocked(p.local, 0.f, 5.f), p.solid) << "at " << p.local.x << " " << p.local.y << " " << p.local.z;
    // With a 1 m margin, points on the spike's slope whose whole square lies in the cells before
    // its corner (the slope there rises to 10 m).
    const Probe slope[] = {
        {{14.5f, 10.5f, 16}, true},
        {{16, 10.5f, 14.5f}, true},
        {{13, 3, 16}, false},  // at its foot, more than a margin from where it rises
    };
    for (const Probe& p : slope)
        EXPECT_EQ(view.blocked(p.local, 0.f, 1.f), p.solid) << "at " << p.local.x << " " << p.local.y << " " << p.local.z;
}

// The view keeps what it worked out of a grid from one plan to the next: a grid whose samples
// change between two gatherings (a spike raised on the flat, then flattened again) is seen as it
// is at each, and a second grid with the samples the first had is seen as it is too.
TEST(CourseViewTest, SeesTheGroundAsItIsAtEachGathering) {
    testing_support::TestWorld w;
    auto& ground = w.engine().createObject("Ground");
    ground.setTag("Finish");
    auto& grid = ground.addComponent<engine::HeightFieldCollider>();
    const std::vector<float> flat(17 * 17, 0.f);
    std::vector<float> spike = flat;
    spike[8 * 17 + 8] = 40.f;
    auto& aircraft = w.engine().createObject("Aircraft");
    Skyrig::CourseView view;
    const Vec3 overSpike{16, 30, 16};
    struct Step {
        const char* what;
        const std::vector<float>* heights;
        bool solid;
    };
    const Step steps[] = {{"flat", &flat, false}, {"spike raised", &spike, true}, {"flattened again", &flat, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        grid.setGrid(17, 17, 2.f, *step.heights);
        view.gather(aircraft, Vec3(0, 50, -100));
        EXPECT_EQ(view.blocked(overSpike, 0.f, 5.f), step.solid);
    }
    // The first grid flat again beside a second with the spike: the second's tops are its own.
    auto& second = w.engine().createObject("SecondGround");
    second.setTag("Finish");
    second.setPosition(Vec3(100, 0, 0));
    second.addComponent<engine::HeightFieldCollider>().setGrid(17, 17, 2.f, spike);
    view.gather(aircraft, Vec3(0, 50, -100));
    EXPECT_FALSE(view.blocked(overSpike, 0.f, 5.f));
    EXPECT_TRUE(view.blocked(overSpike + Vec3(100, 0, 0), 0.f, 5.f));
}


// The canyon's middle as a plain walk finds it: out from nearX both ways, 5 m at a time, asking
// the ground under every point, to the first rock at the height (400 m at most each way).
float plainMiddle(const Skyrig::CourseView& view, float z, float height, float nearX) {
    auto open = [&](float x) { return view.groundAt(x, z) < height; };
    float x = nearX;
    if (!open(x)) {
        for (float d = 5.f; d <= 400.f; d += 5.f) {
            if (open(nearX - d)) { x = nearX - d; break; }
            if (open(nearX + d)) { x = nearX + d; break; }
        }
        if (!open(x)) return nearX;
    }
    float left = x, right = x;
    while (right - x < 400.f && open(right + 5.f)) right += 5.f;
    while (x - left < 400.f && open(left - 5.f)) left -= 5.f;
    return 0.5f * (left + right);
}

// Two chunk-sized grids (61 x 61 samples 10 m apart) one after the other, the second turned
// about y as the spawner turns every other chunk: a canyon whose floor is bumpy, whose walls
// wander in and out along it, with a rock island in the middle part.
void layTwoCanyonChunks(testing_support::TestWorld& w) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> bump(0.f, 12.f);
    for (int chunk = 0; chunk < 2; ++chunk) {
        std::vector<float> heights(61 * 61);
        for (int j = 0; j < 61; ++j)
            for (int i = 0; i < 61; ++i) {
                const float wall = 18.f + 8.f * std::sin(static_cast<float>(j) * 0.3f + static_cast<float>(chunk));
                const float across = std::abs(static_cast<float>(i) - 30.f);
                float h = bump(random);
                if (across > wall) h += 220.f;
                if (across < 4.f && j > 20 && j < 34) h += 140.f;  // the island
                heights[static_cast<std::size_t>(j) * 61 + static_cast<std::size_t>(i)] = h;
            }
        auto& ground = w.engine().createObject("Ground" + std::to_string(chunk));
        ground.setTag("Finish");
        if (chunk == 1) {
            ground.setPosition(Vec3(0, 0, 1200));
            ground.setRotation(engine::euler(0, 180, 0));
        }
        auto& grid = ground.addComponent<engine::HeightFieldCollider>();
        grid.setGrid(61, 61, 10.f, heights);
        grid.center = Vec3(-300, 0, 0);
    }
}

// The middle the view finds (it passes over stretches of cells below the height without reading
// the ground at each point) is the one the plain walk finds, to the bit, at every height, row and
// starting point, at the grids' edges and where they meet too.
TEST(CourseViewTest, TheCanyonsMiddleIsTheOneAPlainWalkFinds) {
    testing_support::TestWorld w;
    layTwoCanyonChunks(w);
    auto& aircraft = w.engine().createObject("Aircraft");
    Skyrig::CourseView view;
    view.gather(aircraft, Vec3(0, 130, -10));
    for (float z : {0.f, 5.f, 215.f, 250.f, 300.f, 333.3f, 600.f, 601.f, 900.f, 1050.f, 1199.f}) {
        for (float height : {5.f, 60.f, 150.f, 200.f, 400.f}) {
            for (float nearX = -420.f; nearX <= 420.f; nearX += 37.f) {
                SCOPED_TRACE(::testing::Message() << "z " << z << " height " << height << " from x " << nearX);
                EXPECT_EQ(view.middleAt(z, height, nearX), plainMiddle(view, z, height, nearX));
            }
        }
    }
    // The walk has something to find: the middle moves with where it starts at the island.
    EXPECT_NE(view.middleAt(270.f, 60.f, -50.f), view.middleAt(270.f, 60.f, 50.f));
}

// Traffic is asked about where it will be: the moves worked out ahead for a plan's steps are the
// ones worked out at each question, at the steps and between them.
TEST(CourseViewTest, ForeseenTrafficIsWhereItWillBe) {
    engine::PhysicsWorld physics;
    testing_support::TestWorld w;
    w.engine().addSubsystem(physics);
    ASSERT_FALSE(w.loadText(R"({ "objects": [ { "name": "Ship", "tag": "Finish", "position": [0, 120, 300],
        "rotation": [0, 90, 0], "components": [
        { "type": "RigidBody", "isKinematic": true, "useGravity": false },
        { "type": "BoxCollider", "size": [2, 2, 8] },
        { "type": "Crossing", "span": 60, "speed": 20, "phase": 0.1 } ] } ] })")
                     .empty());
    w.frames(30);
    auto& aircraft = w.engine().createObject("Aircraft");
    Skyrig::CourseView asked, foreseen;
    asked.gather(aircraft, Vec3(0, 120, 0));
    foreseen.gather(aircraft, Vec3(0, 120, 0));
    foreseen.foresee(0.02f, 160);
    int solid = 0;
    for (int k = 0; k <= 170; k += 3) {
        for (float t : {static_cast<float>(k) * 0.02f, static_cast<float>(k) * 0.02f + 0.007f}) {
            for (float x = -70.f; x <= 70.f; x += 3.5f) {
                const Vec3 p{x, 120, 300};
                const bool b = asked.blocked(p, t, 1.f);
                EXPECT_EQ(foreseen.blocked(p, t, 1.f), b) << "x " << x << " in " << t << " s";
                solid += b;
            }
        }
    }
    EXPECT_GT(solid, 0);  // the ship is met somewhere along its swing
    w.engine().removeSubsystem(physics);
}

// Over the two canyon chunks with a bridge, a boulder and crossing traffic: at points all over
// them, the clearance says blocked where blocked() does, and no point it says is clear - nearer
// than its distance, and reached at the speed it was asked for within its time - is blocked.
TEST(CourseViewTest, NoPointWithinAClearanceIsBlocked) {
    engine::PhysicsWorld physics;
    testing_support::TestWorld w;
    w.engine().addSubsystem(physics);
    layTwoCanyonChunks(w);
    ASSERT_FALSE(w.loadText(R"({ "objects": [
        { "name": "Bridge", "tag": "Finish", "position": [0, 110, 400], "rotation": [0, 20, 0],
          "components": [ { "type": "BoxCollider", "size": [260, 12, 20] } ] },
        { "name": "Boulder", "tag": "Finish", "position": [30, 60, 800],
          "components": [ { "type": "SphereCollider", "radius": 14 } ] },
        { "name": "Ship", "tag": "Finish", "position": [0, 130, 200], "rotation": [0, 90, 0], "components": [
          { "type": "RigidBody", "isKinematic": true, "useGravity": false },
          { "type": "BoxCollider", "size": [4, 4, 12] },
          { "type": "Crossing", "span": 60, "speed": 25, "phase": 0.3 } ] } ] })")
                     .empty());
    w.frames(20);
    auto& aircraft = w.engine().createObject("Aircraft");
    Skyrig::CourseView view;
    view.gather(aircraft, Vec3(0, 130, -10));
    view.foresee(0.02f, 160);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-320.f, 320.f), along(-50.f, 1250.f), up(-10.f, 300.f), unit(0.f, 1.f);
    std::uniform_real_distribution<float> aside(-1.f, 1.f);
    const float margin = 15.f, speed = 120.f;
    int blocked = 0, far = 0, byTraffic = 0;
    for (int n = 0; n < 6000; ++n) {
        // Every other point about the traffic's swing.
        const Vec3 p = n % 2 ? Vec3(100.f * aside(random), 130.f + 40.f * aside(random), 200.f + 50.f * aside(random))
                             : Vec3(across(random), up(random), along(random));
        const float t = 0.02f * static_cast<float>(n % 160);
        const Skyrig::CourseView::Clearance c = view.clearance(p, t, margin, speed);
        ASSERT_EQ(c.blocked, view.blocked(p, t, margin)) << p.x << " " << p.y << " " << p.z;
        blocked += c.blocked;
        if (c.blocked || c.distance == 0.f) continue;
        far += c.distance > 5.f;
        byTraffic += c.within < 0.5f;
        for (int m = 0; m < 8; ++m) {
            // A point it could reach: no further than the distance, nor than the speed takes it.
            const float dt = std::min(c.within, 1.f) * unit(random);
            const Vec3 way = glm::normalize(Vec3(unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.5f) + 1e-3f);
            const Vec3 q = p + way * (std::min(c.distance, speed * dt) * unit(random));
            ASSERT_FALSE(view.blocked(q, t + dt, margin))
                << "from " << p.x << " " << p.y << " " << p.z << " clear by " << c.distance << " for " << c.within
                << " s, " << q.x << " " << q.y << " " << q.z << " in " << dt << " s";
        }
    }
    // Both kinds of point were met: blocked ones, and ones clear by some way.
    EXPECT_GT(blocked, 100);
    EXPECT_GT(far, 100);
    EXPECT_GT(byTraffic, 100);
    w.engine().removeSubsystem(physics);
}

}  // namespace
