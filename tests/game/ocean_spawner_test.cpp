// The ocean strip: every template may be drawn, copies keep the spawner's rotation, and the
// strip reaches a fixed 1750 units past the player.
#include "game/ocean_spawner.h"

#include <gtest/gtest.h>

#include <set>

#include "spawner_fixture.h"

namespace {

using Skyrig::Oceanmanager;
using spawner_test::liveChunks;
using spawner_test::sceneWith;
using spawner_test::spawnerIn;
using testing_support::TestWorld;

TEST(Oceanmanager, TheStripLeadsThePlayerBy1750) {
    // After the start the strip runs 0..300, so the test is z - 1750 > 0.
    struct Case {
        float playerZ;
        bool spawns;
    } cases[] = {{0.f, false}, {1750.f, false}, {1750.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerZ);
        TestWorld w;
        ASSERT_FALSE(w.loadText(sceneWith("Oceanmanager", c.playerZ, "")).empty());
        w.frame();
        auto& ocean = spawnerIn<Oceanmanager>(w);
        EXPECT_FLOAT_EQ(ocean.zSpawn, c.spawns ? 360.f : 300.f);
        EXPECT_EQ(ocean.activetapus.size(), 5u);
        EXPECT_EQ(liveChunks(w.engine()).size(), 5u);
    }
}

TEST(Oceanmanager, EveryTemplateIsDrawnAndTilesKeepTheSpawnersRotation) {
    TestWorld w;
    std::string scene = R"({ "objects": [
        { "name": "Player", "position": [0, 0, 0] },
        { "name": "Spawner", "position": [7, 8, 9], "components": [ { "type": "Oceanmanager",
          "TapuPrefab": ["test_chunk0", "test_chunk1", "test_chunk2"], "playertransform": "Player" } ] } ] })";
    ASSERT_FALSE(w.loadText(scene).empty());
    engine::SceneObject* player = w.engine().find("Player");
    auto& ocean = spawnerIn<Oceanmanager>(w);
    w.frame();
    ASSERT_EQ(ocean.activetapus.size(), 5u);
    EXPECT_EQ(ocean.activetapus.front()->name(), "Chunk0");

    std::set<std::string> later;
    std::set<float> known;  // slots along z: a new copy may reuse a destroyed one's memory
    for (auto& h : ocean.activetapus) known.insert(h->position().z);
    for (int f = 0; f < 120; ++f) {
        player->setPosition({0, 0, 1750.f + 30.f * static_cast<float>(f)});
        w.frame();
        ASSERT_EQ(liveChunks(w.engine()).size(), 5u);
        for (auto& h : ocean.activetapus) {
            if (!known.insert(h->position().z).second) continue;
            later.insert(h->name());
            EXPECT_EQ(h->position(), engine::Vec3(0, 0, h->position().z));  // from the origin
            EXPECT_NEAR(h->forward().z, 1.f, 1e-5f);
        }
    }
    EXPECT_EQ(later, (std::set<std::string>{"Chunk0", "Chunk1", "Chunk2"}));
}

}  // namespace
