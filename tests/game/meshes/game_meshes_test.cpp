// The game's meshes: each is a sound triangle list facing outwards, the long ones point their
// nose along +z, the six aircraft differ from each other in outline and in their accent colour,
// names that are not the game's give nothing, and registering them makes every one reachable
// by name through the renderer's mesh catalog, beside the engine's own.
#include "game/meshes/game_meshes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/meshes/aircraft_meshes.h"
#include "game/meshes/rocket_mesh.h"
#include "game/meshes/traffic_meshes.h"
#include "platform/render/mesh_catalog.h"
#include "support/mesh_checks.h"

namespace {
using engine::MeshData;
using engine::Vec3;

TEST(GameMeshes, EveryGameMeshIsASoundSolidFacingOutwards) {
    for (const std::string& name : Skyrig::gameMeshNames()) {
        SCOPED_TRACE(name);
        std::optional<MeshData> mesh = Skyrig::gameMesh(name);
        ASSERT_TRUE(mesh);
        testing_support::expectSoundMesh(*mesh, /*openSurface=*/false);
    }
}

TEST(GameMeshes, LongThingsPointTheirNoseAlongZ) {
    // Longer along z than across, and reaching both sides of the origin along it.
    for (const char* name : {"aircraft1", "aircraft2", "aircraft3", "aircraft4", "aircraft5", "rocket", "traffic", "airliner"}) {
        SCOPED_TRACE(name);
        std::optional<MeshData> mesh = Skyrig::gameMesh(name);
        ASSERT_TRUE(mesh);
        Vec3 size = mesh->boundsMax() - mesh->boundsMin();
        EXPECT_GT(size.z, size.y);
        EXPECT_GT(mesh->boundsMax().z, 0.f);
        EXPECT_LT(mesh->boundsMin().z, 0.f);
    }
}

// Which cells of a 24 x 24 grid over the plan view (x across, z along, both -4..4) the mesh's
// triangles cover, sampled at the cells' centres.
std::vector<bool> planView(const MeshData& m) {
    constexpr int kCells = 24;
    constexpr float kHalf = 4.f;
    std::vector<bool> cells(kCells * kCells, false);
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        engine::Vec2 p[3];
        for (int k = 0; k < 3; ++k) {
            Vec3 v = m.vertices[m.indices[t * 3 + static_cast<std::size_t>(k)]].position;
            p[k] = {v.x, v.z};
        }
        for (int iz = 0; iz < kCells; ++iz) {
            for (int ix = 0; ix < kCells; ++ix) {
                engine::Vec2 q{(static_cast<float>(ix) + 0.5f) / kCells * 2 * kHalf - kHalf,
                               (static_cast<float>(iz) + 0.5f) / kCells * 2 * kHalf - kHalf};
                auto side = [&](engine::Vec2 a, engine::Vec2 b) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
                float d0 = side(p[0], p[1]), d1 = side(p[1], p[2]), d2 = side(p[2], p[0]);
                bool neg = d0 < 0 || d1 < 0 || d2 < 0, pos = d0 > 0 || d1 > 0 || d2 > 0;
                if (!(neg && pos)) cells[static_cast<std::size_t>(iz * kCells + ix)] = true;
            }
        }
    }
    return cells;
}

TEST(GameMeshes, TheSixAircraftDifferInOutlineAndAccent) {
    std::vector<std::vector<bool>> outlines;
    std::vector<std::set<std::vector<float>>> accents;
    for (int n = 1; n <= Skyrig::kAircraftMeshCount; ++n) {
        std::optional<MeshData> mesh = Skyrig::aircraftMesh(n);
        ASSERT_TRUE(mesh) << n;
        outlines.push_back(planView(*mesh));
        std::set<std::vector<float>> fixed;
        bool primary = false, secondary = false;
        for (const auto& v : mesh->vertices) {
            if (v.slot == 2.f) fixed.insert({v.shade.x, v.shade.y, v.shade.z});
            primary = primary || v.slot == 0.f;
            secondary = secondary || v.slot == 1.f;
        }
        EXPECT_TRUE(primary && secondary) << "aircraft" << n << " takes both of the renderer's colours";
        accents.push_back(fixed);
    }
    for (int a = 0; a < Skyrig::kAircraftMeshCount; ++a) {
        for (int b = a + 1; b < Skyrig::kAircraftMeshCount; ++b) {
            int differing = 0;
            for (std::size_t i = 0; i < outlines[a].size(); ++i) differing += outlines[a][i] != outlines[b][i];
            // At least 5% of the plan view differs: told apart at a glance from above.
            EXPECT_GT(differing, static_cast<int>(outlines[a].size() / 20)) << "aircraft" << a + 1 << " and aircraft" << b + 1;
            EXPECT_NE(accents[a], accents[b]) << "aircraft" << a + 1 << " and aircraft" << b + 1 << " share their fixed colours";
        }
    }
}

TEST(GameMeshes, NamesThatAreNoGameMeshGiveNothing) {
    for (const char* name : {"", "aircraft0", "aircraft7", "aircraft", "aircraft1x", "aircraft-1", "Aircraft1", "ring", "box"})
        EXPECT_FALSE(Skyrig::gameMesh(name)) << name;
}

TEST(GameMeshes, RegisteredMeshesAreFoundByNameBesideTheEngines) {
    engine::MeshCatalog catalog;
    EXPECT_FALSE(catalog.meshData("aircraft1")) << "the engine alone has no aircraft";
    Skyrig::registerGameMeshes(catalog);
    struct NameCase {
        const char* name;
        MeshData (*make)();
    };
    const NameCase cases[] = {
        {"aircraft1", [] { return *Skyrig::aircraftMesh(1); }}, {"aircraft6", [] { return *Skyrig::aircraftMesh(6); }},
        {"rocket", Skyrig::rocketMesh},     {"traffic", [] { return Skyrig::airshipMesh(); }},
        {"balloon", [] { return Skyrig::balloonMesh(); }},   {"airliner", [] { return Skyrig::airlinerMesh(); }},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<MeshData> found = catalog.meshData(c.name);
        ASSERT_TRUE(found);
        const MeshData expected = c.make();
        EXPECT_EQ(found->vertices.size(), expected.vertices.size());
        EXPECT_EQ(found->indices, expected.indices);
    }
    for (const std::string& name : Skyrig::gameMeshNames()) EXPECT_TRUE(catalog.meshData(name)) << name;
    EXPECT_TRUE(catalog.meshData("ring")) << "the engine's meshes stay";
    EXPECT_FALSE(catalog.meshData("aircraft7"));
}

TEST(GameMeshes, FarTrafficIsDrawnSimplerWithinHalfAPixelOfItsShape) {
    engine::MeshCatalog catalog;
    Skyrig::registerGameMeshes(catalog);
    for (const char* name : {"traffic", "balloon", "airliner"}) {
        SCOPED_TRACE(name);
        const MeshData full = *Skyrig::gameMesh(name);
        const auto levels = catalog.detailLevels(name);
        ASSERT_FALSE(levels.empty()) << "traffic is mostly seen far off";
        std::size_t previousTriangles = full.triangleCount();
        float previousPixels = 1e9f;
        for (const engine::MeshCatalog::DetailMaker& level : levels) {
            SCOPED_TRACE(level.belowPixels);
            const MeshData simpler = level.make();
            testing_support::expectSoundMesh(simpler, /*openSurface=*/false);
            EXPECT_LT(simpler.triangleCount(), previousTriangles) << "a level must be simpler than the one before";
            EXPECT_LT(level.belowPixels, previousPixels) << "from the most detailed";
            previousTriangles = simpler.triangleCount();
            previousPixels = level.belowPixels;
            // At the largest size it is drawn (radius belowPixels), its outline keeps within
            // half a pixel of the full mesh's.
            const float pixel = full.boundingRadius() / level.belowPixels;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(simpler.boundsMin()[k], full.boundsMin()[k], 0.5f * pixel);
                EXPECT_NEAR(simpler.boundsMax()[k], full.boundsMax()[k], 0.5f * pixel);
            }
        }
    }
    EXPECT_TRUE(catalog.detailLevels("aircraft1").empty()) << "the player's aircraft is always near";
}

}  // namespace
