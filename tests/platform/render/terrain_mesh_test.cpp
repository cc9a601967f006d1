// Terrain from a height grid: one vertex per sample where the grid says, faces up, normals
// leaning away from slopes, ground cover by height, the share of the sky each sample sees
// (for its shade), and nothing for a grid
// whose sizes do not agree with its heights. The half-resolution form covers the same ground
// facing up, keeps every sample of the four edges (so it meets a full neighbour without a
// crack) and is made only for grids that halve; its error is the largest height it gets
// wrong, none for a plane.
#include "platform/render/terrain_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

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

TEST(TerrainMesh, CoverFollowsHeightAndBlendsBetweenBands) {
    const Vec3 sand = engine::terrainCover(0.f), grass = engine::terrainCover(12.f), snow = engine::terrainCover(520.f);
    EXPECT_GT(sand.x, grass.x);  // sand is pale, grass green
    EXPECT_GT(grass.y, grass.x);
    EXPECT_GT(grass.y, grass.z);
    EXPECT_GT(snow.x, 0.9f);
    EXPECT_GT(snow.z, 0.9f);
    // Colours blend between bands rather than jumping.
    for (float h : {5.9f, 39.9f, 250.f, 439.9f}) {
        SCOPED_TRACE(h);
        EXPECT_LT(glm::length(engine::terrainCover(h) - engine::terrainCover(h + 0.1f)), 0.01f);
    }
}

// A trench along z through a plain 5 wide: `depth` below the plain at its middle column.
TerrainGrid trench(float depth, engine::Vec2 spacing = {10, 10}) {
    std::vector<float> heights;
    for (int z = 0; z < 9; ++z)
        for (int x = 0; x < 5; ++x) heights.push_back(x == 2 ? 0.f : depth);
    return grid(5, 9, heights, Vec3(0), spacing);
}

TEST(TerrainMesh, OpennessIsTheShareOfSkyASampleSees) {
    // An open plain sees all of it, at its edges as well (nothing outside the grid is higher).
    const TerrainGrid plain = grid(4, 3, std::vector<float>(12, 7.f));
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 4; ++x) EXPECT_FLOAT_EQ(engine::terrainOpenness(plain, x, z), 1.f) << x << "," << z;
    // A spike's top sees everything, its foot less.
    std::vector<float> spike(25, 0.f);
    spike[12] = 50.f;
    const TerrainGrid peak = grid(5, 5, spike);
    EXPECT_FLOAT_EQ(engine::terrainOpenness(peak, 2, 2), 1.f);
    EXPECT_LT(engine::terrainOpenness(peak, 1, 2), 1.f);
    // A trench's floor, walls 10 away across it: open along it (two directions), shut in
    // across it (two) and diagonally (four, the walls 14.1 away), 1 - sin of each horizon's
    // elevation; its rims see as much as the plain beside them.
    auto shut = [](float rise, float run) { return 1.f - std::sin(std::atan(rise / run)); };
    float previous = 1.f;
    for (float depth : {5.f, 40.f, 400.f}) {
        SCOPED_TRACE(depth);
        const TerrainGrid t = trench(depth);
        const float floor = engine::terrainOpenness(t, 2, 4);
        EXPECT_NEAR(floor, (2.f + 2.f * shut(depth, 10.f) + 4.f * shut(depth, std::sqrt(200.f))) / 8.f, 1e-4f);
        EXPECT_LT(floor, previous) << "a deeper trench sees less sky";
        previous = floor;
        EXPECT_FLOAT_EQ(engine::terrainOpenness(t, 0, 4), 1.f);
    }
    // Ground beyond the reach is not looked at: walls farther away than it do not shade.
    EXPECT_FLOAT_EQ(engine::terrainOpenness(trench(400.f, {engine::kOpennessReach + 10.f, 10}), 2, 4), 1.f);
    EXPECT_LT(engine::terrainOpenness(trench(400.f, {engine::kOpennessReach, 10}), 2, 4), 1.f) << "a wall at the reach counts";
}

TEST(TerrainMesh, VerticesCarryTheirOpennessAndCover) {
    const TerrainGrid t = trench(60.f);
    const engine::MeshData m = engine::terrainMesh(t);
    ASSERT_EQ(m.vertices.size(), 45u);
    for (int x : {0, 2}) {
        SCOPED_TRACE(x);
        const engine::MeshVertex& v = m.vertices[static_cast<std::size_t>(4 * 5 + x)];
        EXPECT_FLOAT_EQ(v.openness, engine::terrainOpenness(t, x, 4));
        // The cover's broad patches change its brightness by less than a fifth.
        const Vec3 cover = engine::terrainCover(v.position.y);
        EXPECT_NEAR(v.shade.y / cover.y, 1.f, 0.2f);
    }
    EXPECT_LT(m.vertices[22].openness, m.vertices[20].openness) << "the trench's floor lies in more shade than its rim";
}

TEST(TerrainMesh, GridsThatDisagreeWithTheirHeightsMakeNoMesh) {
    EXPECT_TRUE(engine::terrainMesh(grid(2, 2, {0, 0, 0})).vertices.empty());
    EXPECT_TRUE(engine::terrainMesh(grid(1, 3, {0, 0, 0})).vertices.empty());
    EXPECT_TRUE(engine::terrainMesh(grid(0, 0, {})).vertices.empty());
    EXPECT_EQ(engine::terrainMesh(grid(2, 2, {0, 0, 0, 0})).triangleCount(), 2u);
}

// Edges used by one triangle only, as (from, to) sample indices in the triangles' own order.
std::map<std::pair<std::uint32_t, std::uint32_t>, int> outlineEdges(const engine::MeshData& m) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    for (std::size_t t = 0; t < m.triangleCount(); ++t)
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = m.indices[t * 3 + k], b = m.indices[t * 3 + (k + 1) % 3];
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    std::erase_if(uses, [](const auto& e) { return e.second != 1; });
    return uses;
}

float groundArea(const engine::MeshData& m) {
    float area = 0.f;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        Vec3 a = m.vertices[m.indices[t * 3]].position, b = m.vertices[m.indices[t * 3 + 1]].position,
             c = m.vertices[m.indices[t * 3 + 2]].position;
        const float up = glm::cross(c - a, b - a).y;
        EXPECT_GT(up, 0.f) << "triangle " << t << " faces down or has no area";
        area += 0.5f * up;
    }
    return area;
}

TEST(TerrainMesh, HalfResolutionCoversTheSameGroundAndKeepsEveryEdgeSample) {
    struct Case {
        int columns, rows;
    };
    // The game's chunks are 61 x 61; a single coarse cell (3 x 3) has all four edges at once.
    for (const Case c : {Case{61, 61}, Case{3, 3}, Case{5, 9}, Case{7, 3}}) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        std::vector<float> heights;
        for (int z = 0; z < c.rows; ++z)
            for (int x = 0; x < c.columns; ++x) heights.push_back(5.f * std::sin(0.7f * static_cast<float>(x)) + static_cast<float>(z));
        const TerrainGrid g = grid(c.columns, c.rows, heights, {3, 0, -4}, {10, 5});
        const engine::MeshData full = engine::terrainMesh(g), coarse = engine::coarseTerrainMesh(g);
        ASSERT_FALSE(coarse.indices.empty());
        EXPECT_EQ(coarse.vertices.size(), full.vertices.size());
        for (std::size_t i = 0; i < full.vertices.size(); ++i) ASSERT_EQ(coarse.vertices[i].position, full.vertices[i].position);
        // Seen from above the two cover the same rectangle, all of it facing up.
        EXPECT_NEAR(groundArea(coarse), static_cast<float>((c.columns - 1) * 10 * (c.rows - 1) * 5), 1e-2f);
        // The outline is the same chain of samples in both: a neighbour drawn at full
        // resolution shares every edge of it.
        EXPECT_EQ(outlineEdges(coarse), outlineEdges(full));
        if (c.columns >= 7 && c.rows >= 7) EXPECT_LT(coarse.triangleCount() * 2, full.triangleCount());
        else EXPECT_LE(coarse.triangleCount(), full.triangleCount());
    }
}

TEST(TerrainMesh, OnlyGridsThatHalveHaveAHalfResolutionForm) {
    const std::vector<float> flat(4 * 5, 0.f);
    EXPECT_TRUE(engine::coarseTerrainMesh(grid(4, 5, flat)).indices.empty()) << "an even count of samples does not halve";
    EXPECT_TRUE(engine::coarseTerrainMesh(grid(5, 4, flat)).indices.empty());
    EXPECT_TRUE(engine::coarseTerrainMesh(grid(2, 2, {0, 0, 0, 0})).indices.empty());
    EXPECT_TRUE(engine::coarseTerrainMesh(grid(5, 5, flat)).indices.empty()) << "sizes that disagree with the heights";
    EXPECT_FALSE(engine::coarseTerrainMesh(grid(5, 5, std::vector<float>(25, 1.f))).indices.empty());
}

TEST(TerrainMesh, TheHalfResolutionErrorIsTheLargestHeightItGetsWrong) {
    // A tilted plane: the coarse surface is the same plane.
    std::vector<float> plane;
    for (int z = 0; z < 9; ++z)
        for (int x = 0; x < 9; ++x) plane.push_back(0.5f * static_cast<float>(x) - 2.f * static_cast<float>(z));
    EXPECT_NEAR(engine::coarseTerrainError(grid(9, 9, plane)), 0.f, 1e-5f);

    // One spike of 7 on flat ground, at samples the coarse form keeps or leaves out. Left out,
    // the spike is the error; kept as a corner of the coarse cells, the samples beside it that
    // are left out are pulled half-way up; kept where nothing is drawn through it, none.
    struct Spike {
        int x, z;
        bool kept;
        float error;
        const char* where;
    };
    const Spike spikes[] = {
        {4, 4, true, 3.5f, "a corner of the coarse cells"},
        {5, 4, false, 7.f, "half-way along an inner edge"},
        {4, 3, false, 7.f, "half-way along an inner edge, the other way"},
        {5, 5, false, 7.f, "the middle of an inner cell"},
        {1, 1, true, 0.f, "the middle of a cell on the grid's edge, which its fan keeps"},
        {3, 0, true, 0.f, "on the grid's edge, kept for the neighbour"},
        {8, 5, true, 0.f, "on the grid's far edge"},
        {3, 2, false, 7.f, "an inner edge of a cell on the grid's edge"},
    };
    for (const Spike& s : spikes) {
        std::vector<float> heights(81, 0.f);
        heights[static_cast<std::size_t>(s.z * 9 + s.x)] = 7.f;
        const TerrainGrid g = grid(9, 9, heights);
        EXPECT_FLOAT_EQ(engine::coarseTerrainError(g), s.error) << s.where;
        const engine::MeshData coarse = engine::coarseTerrainMesh(g);
        const bool used = std::find(coarse.indices.begin(), coarse.indices.end(), static_cast<std::uint32_t>(s.z * 9 + s.x)) !=
                          coarse.indices.end();
        EXPECT_EQ(used, s.kept) << s.where;
    }
    EXPECT_EQ(engine::coarseTerrainError(grid(4, 5, std::vector<float>(20, 3.f))), 0.f) << "no coarse form, no error";
}

}  // namespace
