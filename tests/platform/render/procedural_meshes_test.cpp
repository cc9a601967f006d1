// The engine's procedural meshes: every named mesh is a sound triangle list (indices in range,
// unit normals, fronts facing out, closed solids enclosing a positive volume), the shapes have
// their documented sizes, their simpler forms are sound, smaller in triangles and the same
// shape within half a pixel of where they are drawn, and names that are not the engine's meshes give nothing (the game's
// meshes are tested with the game).
#include "platform/render/procedural_meshes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/mesh_checks.h"

namespace {
using engine::MeshData;
using engine::Vec3;

// Flat meshes seen from one side only; every other mesh is a closed solid.
bool isOpenSurface(const std::string& name) { return name == "ocean"; }

TEST(ProceduralMeshes, EveryNamedMeshIsASoundSurfaceFacingOutwards) {
    for (const std::string& name : engine::proceduralMeshNames()) {
        SCOPED_TRACE(name);
        std::optional<MeshData> mesh = engine::proceduralMesh(name);
        ASSERT_TRUE(mesh);
        testing_support::expectSoundMesh(*mesh, isOpenSurface(name));
    }
}

TEST(ProceduralMeshes, ShapesHaveTheirDocumentedSize) {
    struct SizeCase {
        const char* name;
        Vec3 min, max;
        float tolerance;
    };
    const SizeCase cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-5f},
        {"rock", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-5f},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-3f},
        {"ocean", {-0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}, 1e-5f},
        // Radius 1 round z, a tube 0.12 thick: the aircraft flies through along z.
        {"ring", {-1.12f, -1.12f, -0.12f}, {1.12f, 1.12f, 0.12f}, 1e-3f},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<MeshData> mesh = engine::proceduralMesh(c.name);
        ASSERT_TRUE(mesh);
        Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.min[k], c.tolerance);
            EXPECT_NEAR(hi[k], c.max[k], c.tolerance);
        }
    }
}

TEST(ProceduralMeshes, SimplerFormsKeepTheShapeWithinHalfAPixelWhereTheyAreDrawn) {
    for (const std::string& name : engine::proceduralMeshNames()) {
        SCOPED_TRACE(name);
        const MeshData full = *engine::proceduralMesh(name);
        std::size_t previousTriangles = full.triangleCount();
        for (const engine::ProceduralDetail& level : engine::proceduralDetailLevels(name)) {
            SCOPED_TRACE(level.belowPixels);
            const MeshData simpler = level.make();
            testing_support::expectSoundMesh(simpler, isOpenSurface(name));
            EXPECT_LT(simpler.triangleCount(), previousTriangles) << "a level must be simpler than the one before";
            previousTriangles = simpler.triangleCount();
            // At the largest size it is drawn (radius belowPixels), each of its vertices lies
            // within half a pixel of the full mesh's surface: for a shape of radius R whose
            // vertices lie on the full one's, the bounds may shrink by at most that much.
            const float pixel = full.boundingRadius() / level.belowPixels;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(simpler.boundsMin()[k], full.boundsMin()[k], 0.5f * pixel);
                EXPECT_NEAR(simpler.boundsMax()[k], full.boundsMax()[k], 0.5f * pixel);
            }
        }
    }
    EXPECT_FALSE(engine::proceduralDetailLevels("ring").empty()) << "the ring, the most drawn mesh, has simpler forms";
}

TEST(ProceduralMeshes, NamesThatAreNoMeshGiveNothing) {
    // The game's meshes are the game's: the engine alone does not know them.
    for (const char* name : {"", "aircraft0", "aircraft7", "aircraft", "aircraft1x", "aircraft-1", "Box", "heightfield",
                             "rings", "aircraft1", "rocket", "traffic"})
        EXPECT_FALSE(engine::proceduralMesh(name)) << name;
}

}  // namespace
