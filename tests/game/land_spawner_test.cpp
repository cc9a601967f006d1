// The land strip: which templates are laid, where, and when chunks are added and recycled.
#include "game/land_spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "spawner_fixture.h"

namespace {

using Skyrig::TapuManager;
using spawner_test::liveChunks;
using spawner_test::sceneWith;
using spawner_test::spawnerIn;
using testing_support::TestWorld;

TEST(TapuManager, OnlyTheFirstChunkIsTemplateZeroAndTheStripKeepsItsLength) {
    for (std::uint64_t seed : {1u, 2u, 3u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        TestWorld w;
        w.engine().random().seed(seed);
        ASSERT_FALSE(w.loadText(sceneWith("TapuManager", 0, R"("numberoftapu": 5, "deletedistance": 50)")).empty());
        engine::SceneObject* player = w.engine().find("Player");
        auto& tapu = spawnerIn<TapuManager>(w);

        // Every chunk ever laid, in order, as (z, template). Chunks are told apart by their z: a
        // new copy may reuse the memory of one just destroyed.
        std::vector<std::pair<float, std::string>> seen;
        std::set<float> known;
        for (int f = 0; f < 200; ++f) {
            player->setPosition({0, 0, 25.f * static_cast<float>(f)});
            w.frame();
            ASSERT_EQ(tapu.activetapus.size(), 5u) << "frame " << f;
            ASSERT_EQ(liveChunks(w.engine()).size(), 5u) << "frame " << f;
            for (auto& h : tapu.activetapus) {
                ASSERT_TRUE(h);
                if (known.insert(h->position().z).second) seen.emplace_back(h->position().z, h->name());
            }
        }
        ASSERT_GT(seen.size(), 50u);  // the flight really recycled the strip many times
        EXPECT_EQ(seen.front(), std::make_pair(0.f, std::string("Chunk0")));
        std::set<std::string> later;
        for (std::size_t i = 1; i < seen.size(); ++i) later.insert(seen[i].second);
        EXPECT_EQ(later, (std::set<std::string>{"Chunk1", "Chunk2"}));  // both drawn, never 0
    }
}

TEST(TapuManager, ChunksGoAlongTheForwardAxisFromTheOriginFacingEitherWay) {
    TestWorld w;
    // The spawner's own position is not added to the chunks'.
    std::string scene = R"({ "objects": [
        { "name": "Player", "position": [0, 0, 0] },
        { "name": "Spawner", "position": [100, 5, 20], "components": [ { "type": "TapuManager",
          "TapuPrefab": ["test_chunk0", "test_chunk1", "test_chunk2"], "zSpawn": 30, "tapulenght": 60,
          "numberoftapu": 40, "playertransform": "Player", "deletedistance": 5000 } ] } ] })";
    ASSERT_FALSE(w.loadText(scene).empty());
    w.frame();
    auto& tapu = spawnerIn<TapuManager>(w);
    ASSERT_EQ(tapu.activetapus.size(), 40u);
    int backwards = 0;
    for (std::size_t i = 0; i < tapu.activetapus.size(); ++i) {
        engine::SceneObject& c = *tapu.activetapus[i];
        EXPECT_EQ(c.position(), engine::Vec3(0, 0, 30.f + 60.f * static_cast<float>(i))) << i;
        engine::Vec3 fwd = c.forward();
        EXPECT_NEAR(std::abs(fwd.z), 1.f, 1e-5f) << i;  // only ever turned about the vertical
        if (fwd.z < 0) ++backwards;
    }
    EXPECT_GT(backwards, 0);
    EXPECT_LT(backwards, 40);
    EXPECT_FLOAT_EQ(tapu.zSpawn, 30.f + 60.f * 40.f);
}

TEST(TapuManager, ANewChunkOnlyWhenThePlayerIsStrictlyPastTheThreshold) {
    // After the start the strip runs 0..300, so the test is z - 50 > 0.
    struct Case {
        float playerZ;
        bool spawns;
    } cases[] = {{0.f, false}, {50.f, false}, {50.5f, true}, {290.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerZ);
        TestWorld w;
        ASSERT_FALSE(w.loadText(sceneWith("TapuManager", c.playerZ, R"("deletedistance": 50)")).empty());
        w.frame();
        auto& tapu = spawnerIn<TapuManager>(w);
        EXPECT_FLOAT_EQ(tapu.zSpawn, c.spawns ? 360.f : 300.f);
        EXPECT_EQ(tapu.activetapus.size(), 5u);
        auto live = liveChunks(w.engine());
        ASSERT_EQ(live.size(), 5u);
        // The oldest chunk (the opening one at z 0) is the one recycled.
        EXPECT_EQ(live.front()->position().z, c.spawns ? 60.f : 0.f);
    }
}

TEST(TapuManager, APlayerFarAheadIsCaughtUpOneChunkPerFrame) {
    TestWorld w;
    ASSERT_FALSE(w.loadText(sceneWith("TapuManager", 1000, "")).empty());
    auto& tapu = spawnerIn<TapuManager>(w);
    // Caught up once zSpawn - 300 reaches 1000: 17 spawns, from 300 to 1320.
    for (int f = 1; f <= 25; ++f) {
        w.frame();
        float expected = 300.f + 60.f * static_cast<float>(std::min(f, 17));
        ASSERT_FLOAT_EQ(tapu.zSpawn, expected) << "frame " << f;
        auto live = liveChunks(w.engine());
        ASSERT_EQ(live.size(), 5u) << "frame " << f;
        EXPECT_FLOAT_EQ(live.front()->position().z, expected - 300.f) << "frame " << f;
    }
}

TEST(TapuManager, TooFewTemplatesNeverIndexPastTheList) {
    {
        TestWorld w;
        ASSERT_FALSE(w.loadText(sceneWith("TapuManager", 0, "", R"(["test_chunk0"])")).empty());
        engine::SceneObject* player = w.engine().find("Player");
        for (int f = 0; f < 30; ++f) {
            player->setPosition({0, 0, 40.f * static_cast<float>(f)});
            w.frame();
        }
        auto live = liveChunks(w.engine());
        ASSERT_EQ(live.size(), 5u);
        for (auto* c : live) EXPECT_EQ(c->name(), "Chunk0");  // the only template is reused
    }
    {
        TestWorld w;
        engine::LogCapture log;
        ASSERT_FALSE(w.loadText(sceneWith("TapuManager", 500, "", "[]")).empty());
        w.frames(3);
        EXPECT_TRUE(liveChunks(w.engine()).empty());
        EXPECT_EQ(log.count("TapuManager: no chunk templates set; no land is laid"), 1u);
    }
}

}  // namespace
