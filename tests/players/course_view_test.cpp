// What the bot sees of a chunk, laid by the real spawner (turned either way): the rock of a
// bridge, a walled window, a trench roof and a spire is solid where the chunk has it and open
// where its rings show the way; the canyon's middle is found from the ground alone.
#include "players/course_view.h"

#include <gtest/gtest.h>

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
        {"chunk_window", {{{30, 140, 0}, false}, {{-40, 130, 0}, true}, {{30, 195, 0}, true}, {{30, 80, 0}, true},
                          {{30, 140, -75}, false}}},
        {"chunk_trench", {{{0, 60, 0}, false}, {{0, 140, -50}, true}, {{0, 230, 50}, true}, {{0, 110, -200}, false}}},
        {"chunk_bridge", {{{0, 85, 0}, false}, {{0, 130, 0}, true}, {{0, 112, -180}, false}}},
        {"chunk_spires", {{{-18, 130, -75}, true}, {{28, 140, -75}, false}, {{0, 5, 100}, true}}},
        {"chunk_bend", {{{50, 130, 0}, false}, {{-60, 130, 0}, true}}},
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

// A flat grid of 17 x 17 samples 2 m apart with one spike 40 m high at sample (8, 8) - on the
// edge between two of the tiles the view skips high-flying points by - asked about with a 5 m
// margin: the spike is solid however a point comes near it, straight over it, beside it on
// either side of the edge or on its slope, and nothing else is but the flat ground itself.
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
        {{21, 30, 16}, true},    // beside it across the edge, in the next tile: a margin away is rock
        {{11, 30, 16}, true},    // beside it on this side
        {{16, 30, 21}, true},    // beside it along z, in the next row of tiles
        {{16, 30, 11}, true},
        {{22, 30, 16}, false},   // more than a margin to the side
        {{4, 4, 4}, true},       // the flat ground itself
        {{4, 10, 4}, false},
        {{16, 30, 40}, false},   // off the grid
    };
    for (const Probe& p : probes)
        EXPECT_EQ(view.blocked(p.local, 0.f, 5.f), p.solid) << "at " << p.local.x << " " << p.local.y << " " << p.local.z;
    // With a 1 m margin, points on the spike's slope whose whole square lies in the tiles before
    // its edge (the slope there rises to 10 m).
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

}  // namespace
