// The mesh catalog: a mesh added by name is found by it, goes before the engine's mesh of the
// same name, and names nobody added stay the engine's or nothing; likewise for the simpler
// forms drawn far away and for how a mesh is shaded.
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

TEST(MeshCatalog, SurfacesAreTheEnginesUnlessAGameSetsOrReplacesThem) {
    using Kind = engine::MeshSurface::Kind;
    engine::MeshCatalog catalog;
    struct Case {
        const char* name;
        Kind kind;
    };
    for (const Case c : {Case{"ring", Kind::Beacon}, Case{"rock", Kind::Ground}, Case{"box", Kind::Plain},
                         Case{"sphere", Kind::Plain}, Case{"kite", Kind::Plain}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(catalog.surface(c.name).kind, c.kind);
    }
    // The ring's tube is what a beacon keeps on screen: its radius, not zero.
    EXPECT_NEAR(catalog.surface("ring").thinRadius, 0.12f, 1e-6f);

    // A game's mesh of an engine name is plain until the game says otherwise; a set surface
    // holds whether the mesh was added before or after.
    catalog.addMesh("ring", unitSphere);
    EXPECT_EQ(catalog.surface("ring").kind, Kind::Plain);
    catalog.setSurface("ring", {Kind::Beacon, 0.3f});
    EXPECT_EQ(catalog.surface("ring"), (engine::MeshSurface{Kind::Beacon, 0.3f}));
    catalog.setSurface("crag", {Kind::Ground});
    catalog.addMesh("crag", unitSphere);
    EXPECT_EQ(catalog.surface("crag").kind, Kind::Ground);
}

}  // namespace
