// The mesh catalog: a mesh added by name is found by it, goes before the engine's mesh of the
// same name, and names nobody added stay the engine's or nothing; likewise for the simpler
// forms drawn far away.
#include "platform/render/mesh_catalog.h"

#include <gtest/gtest.h>

#include "platform/render/mesh_builder.h"
#include "platform/render/procedural_meshes.h"

namespace {
using engine::MeshData;

MeshData unitSphere() {
    engine::MeshBuilder b;
    b.ellipsoid(engine::Vec3(0), engine::Vec3(1), 8, 6);
    return std::move(b).build();
}

TEST(MeshCatalog, AddedMeshesAreFoundByNameAndGoBeforeTheEngines) {
    engine::MeshCatalog catalog;
    EXPECT_FALSE(catalog.meshData("kite"));
    ASSERT_TRUE(catalog.meshData("box"));
    EXPECT_EQ(catalog.meshData("box")->vertices.size(), engine::proceduralMesh("box")->vertices.size());

    catalog.addMesh("kite", unitSphere);
    catalog.addMesh("box", unitSphere);
    const std::size_t sphereVertices = unitSphere().vertices.size();
    ASSERT_NE(sphereVertices, engine::proceduralMesh("box")->vertices.size());
    ASSERT_TRUE(catalog.meshData("kite"));
    EXPECT_EQ(catalog.meshData("kite")->vertices.size(), sphereVertices);
    EXPECT_EQ(catalog.meshData("box")->vertices.size(), sphereVertices) << "the added mesh wins";
    ASSERT_TRUE(catalog.meshData("ring")) << "names nobody added stay the engine's";
    EXPECT_EQ(catalog.meshData("ring")->indices, engine::proceduralMesh("ring")->indices);
    EXPECT_FALSE(catalog.meshData("kites"));
}

TEST(MeshCatalog, SimplerFormsComeFromTheMostDetailedAndFollowTheirMesh) {
    engine::MeshCatalog catalog;
    // The engine's ring has its own; a game's mesh of the same name does not inherit them.
    const auto engineRing = catalog.detailLevels("ring");
    ASSERT_EQ(engineRing.size(), engine::proceduralDetailLevels("ring").size());
    ASSERT_FALSE(engineRing.empty());
    EXPECT_TRUE(catalog.detailLevels("box").empty());
    catalog.addMesh("ring", unitSphere);
    EXPECT_TRUE(catalog.detailLevels("ring").empty()) << "the game's ring is not the engine's";

    // Added in any order, handed back from the largest size they serve.
    catalog.addMesh("kite", unitSphere);
    catalog.addDetailLevel("kite", 10.f, unitSphere);
    catalog.addDetailLevel("kite", 40.f, unitSphere);
    catalog.addDetailLevel("kite", 25.f, unitSphere);
    const auto kite = catalog.detailLevels("kite");
    ASSERT_EQ(kite.size(), 3u);
    EXPECT_EQ(kite[0].belowPixels, 40.f);
    EXPECT_EQ(kite[1].belowPixels, 25.f);
    EXPECT_EQ(kite[2].belowPixels, 10.f);
    EXPECT_EQ(kite[2].make().vertices.size(), unitSphere().vertices.size());
}

}  // namespace
