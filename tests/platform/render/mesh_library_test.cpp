// The mesh library's names, without a GL context: a mesh added by name is found by it, goes
// before the engine's mesh of the same name, and names nobody added stay the engine's or
// nothing.
#include "platform/render/mesh_library.h"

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

TEST(MeshLibrary, AddedMeshesAreFoundByNameAndGoBeforeTheEngines) {
    engine::MeshLibrary library;
    EXPECT_FALSE(library.meshData("kite"));
    ASSERT_TRUE(library.meshData("box"));
    EXPECT_EQ(library.meshData("box")->vertices.size(), engine::proceduralMesh("box")->vertices.size());

    library.addMesh("kite", unitSphere);
    library.addMesh("box", unitSphere);
    const std::size_t sphereVertices = unitSphere().vertices.size();
    ASSERT_NE(sphereVertices, engine::proceduralMesh("box")->vertices.size());
    ASSERT_TRUE(library.meshData("kite"));
    EXPECT_EQ(library.meshData("kite")->vertices.size(), sphereVertices);
    EXPECT_EQ(library.meshData("box")->vertices.size(), sphereVertices) << "the added mesh wins";
    ASSERT_TRUE(library.meshData("ring")) << "names nobody added stay the engine's";
    EXPECT_EQ(library.meshData("ring")->indices, engine::proceduralMesh("ring")->indices);
    EXPECT_FALSE(library.meshData("kites"));
}

}  // namespace
