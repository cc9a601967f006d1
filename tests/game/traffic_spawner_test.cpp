// Traffic: copies at random whole-unit points of a window across the flight path, one per slot
// along z, turned to face the player.
#include "game/traffic_spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "spawner_fixture.h"

namespace {

using Skyrig::TrafficManager;
using spawner_test::liveChunks;
using spawner_test::sceneWith;
using spawner_test::spawnerIn;
using testing_support::TestWorld;

TEST(TrafficManager, CopiesStayInsideTheirWindowAndFaceThePlayer) {
    TestWorld w;
    ASSERT_FALSE(w.loadText(sceneWith("TrafficManager", 0, R"("tapulenght": 10, "numberoftapu": 5)")).empty());
    engine::SceneObject* player = w.engine().find("Player");
    auto& traffic = spawnerIn<TrafficManager>(w);
    w.frame();
    EXPECT_EQ(traffic.activetapus.front()->name(), "Chunk0");

    std::set<float> known;  // slots along z: a new copy may reuse a destroyed one's memory
    std::set<std::string> names;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    int slot = 0;
    for (int f = 0; f < 1500; ++f) {
        player->setPosition({0, 0, 10.f * static_cast<float>(f)});
        w.frame();
        ASSERT_EQ(traffic.activetapus.size(), 5u);
        for (auto& h : traffic.activetapus) {
            if (!known.insert(h->position().z).second) continue;
            engine::Vec3 p = h->position();
            ASSERT_EQ(p.x, std::floor(p.x));
            ASSERT_EQ(p.y, std::floor(p.y));
            ASSERT_GE(p.x, -30.f);
            ASSERT_LE(p.x, 39.f);
            ASSERT_GE(p.y, 100.f);
            ASSERT_LE(p.y, 169.f);
            EXPECT_FLOAT_EQ(p.z, 10.f * static_cast<float>(slot++));  // one copy per slot, in order
            EXPECT_NEAR(h->forward().z, -1.f, 1e-5f);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            names.insert(h->name());
        }
    }
    ASSERT_GT(known.size(), 1000u);
    // Over a thousand draws the whole window is used, to its last row and column.
    EXPECT_EQ(minX, -30.f);
    EXPECT_EQ(maxX, 39.f);
    EXPECT_EQ(minY, 100.f);
    EXPECT_EQ(maxY, 169.f);
    EXPECT_EQ(names, (std::set<std::string>{"Chunk0", "Chunk1", "Chunk2"}));
    EXPECT_EQ(liveChunks(w.engine()).size(), 5u);
}

TEST(TrafficManager, ANewCopyOnlyWhenThePlayerIsStrictlyPastTheThreshold) {
    struct Case {
        float playerZ;
        bool spawns;
    } cases[] = {{80.f, false}, {80.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerZ);
        TestWorld w;
        ASSERT_FALSE(w.loadText(sceneWith("TrafficManager", c.playerZ, R"("deletedistance": 80)")).empty());
        w.frame();
        EXPECT_FLOAT_EQ(spawnerIn<TrafficManager>(w).zSpawn, c.spawns ? 360.f : 300.f);
        EXPECT_EQ(liveChunks(w.engine()).size(), 5u);
    }
}

}  // namespace
