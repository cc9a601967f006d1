// Terrain from a height grid: one vertex per sample where the grid says, faces up, normals
// leaning away from slopes, ground colour by height and steepness, and nothing for a grid
// whose sizes do not agree with its heights.
#include "platform/render/terrain_mesh.h"

#include <gtest/gtest.h>

namespace {
using engine::TerrainGrid;
using engine::Vec3;

TerrainGrid grid(int columns, int rows, std::vector<float> heights, Vec3 origin = Vec3(0), engine::Vec2 spacing = {1, 1}) {
    TerrainGrid g;
    g.columns = columns;
    g.rows = rows;
    g.origin = origin;
    g.spacing = spacing;
    g.heights = std::move(heights);
    return g;
}

TEST(TerrainMesh, SamplesBecomeVerticesAtTheirPlaceFacingUp) {
    // A ramp rising 2 per sample along x, on a grid 3 wide and 2 deep, spaced 10 by 5.
    const TerrainGrid g = grid(3, 2, {0, 2, 4, 0, 2, 4}, {-10, 1, 100}, {10, 5});
    engine::MeshData m = engine::terrainMesh(g);
    ASSERT_EQ(m.vertices.size(), 6u);
    ASSERT_EQ(m.triangleCount(), 4u);
    EXPECT_EQ(m.vertices[0].position, Vec3(-10, 1, 100));
    EXPECT_EQ(m.vertices[2].position, Vec3(10, 5, 100));
    EXPECT_EQ(m.vertices[4].position, Vec3(0, 3, 105));
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        Vec3 a = m.vertices[m.indices[t * 3]].position, b = m.vertices[m.indices[t * 3 + 1]].position,
             c = m.vertices[m.indices[t * 3 + 2]].position;
        EXPECT_GT(glm::cross(c - a, b - a).y, 0.f) << "triangle " << t << " faces down";
    }
    // The slope is 0.2 (2 up per 10 along x): the normal leans back along -x by that much.
    const Vec3 n = m.vertices[1].normal;
    EXPECT_NEAR(n.x / n.y, -0.2f, 1e-5f);
    EXPECT_NEAR(n.z, 0.f, 1e-6f);
}

TEST(TerrainMesh, GroundIsColouredByHeightAndSteepness) {
    const Vec3 sand = engine::terrainShade(0.f, 0.f), grass = engine::terrainShade(10.f, 0.f),
               snow = engine::terrainShade(80.f, 0.f), cliff = engine::terrainShade(10.f, 0.9f);
    EXPECT_GT(sand.x, grass.x);  // sand is pale, grass green
    EXPECT_GT(grass.y, grass.x);
    EXPECT_GT(grass.y, grass.z);
    EXPECT_GT(snow.x, 0.9f);
    EXPECT_GT(snow.z, 0.9f);
    EXPECT_NEAR(cliff.x, cliff.y, 0.1f);  // bare rock is grey whatever the height
    EXPECT_LT(cliff.y, grass.y);
    // Colours blend between bands rather than jumping.
    const Vec3 a = engine::terrainShade(11.f, 0.f), b = engine::terrainShade(11.1f, 0.f);
    EXPECT_LT(glm::length(a - b), 0.01f);
}

TEST(TerrainMesh, GridsThatDisagreeWithTheirHeightsMakeNoMesh) {
    EXPECT_TRUE(engine::terrainMesh(grid(2, 2, {0, 0, 0})).vertices.empty());
    EXPECT_TRUE(engine::terrainMesh(grid(1, 3, {0, 0, 0})).vertices.empty());
    EXPECT_TRUE(engine::terrainMesh(grid(0, 0, {})).vertices.empty());
    EXPECT_EQ(engine::terrainMesh(grid(2, 2, {0, 0, 0, 0})).triangleCount(), 2u);
}

}  // namespace
