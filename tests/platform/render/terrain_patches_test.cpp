// Terrain in patches: the patches cover every cell once (the last of a row or column takes what
// is left), each patch's box holds its own samples and no one else's, the arranged triangles are
// terrainMesh's own, with the picked patches' first; a box is within a distance only when all
// of it is, wherever the placement puts it.
#include "platform/render/terrain_patches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <set>

namespace {
using engine::Mat4;
using engine::TerrainGrid;
using engine::TerrainPatches;
using engine::Vec3;
using Triangle = std::array<std::uint32_t, 3>;

// 24 x 13 samples (23 x 12 cells, so patches of 10, 10 and 3 by 10 and 2), spacing 2 by 3,
// flat at 1 but for a spike of 50 inside the first patch.
TerrainGrid spikedGrid() {
    TerrainGrid g;
    g.columns = 24;
    g.rows = 13;
    g.origin = Vec3(-5, 0, 7);
    g.spacing = {2, 3};
    g.heights.assign(static_cast<std::size_t>(g.columns * g.rows), 1.f);
    g.heights[static_cast<std::size_t>(4 * g.columns + 5)] = 50.f;
    return g;
}

std::vector<Triangle> triangles(const std::vector<std::uint32_t>& indices, std::size_t from, std::size_t to) {
    std::vector<Triangle> out;
    for (std::size_t i = from; i + 3 <= to; i += 3) out.push_back({indices[i], indices[i + 1], indices[i + 2]});
    return out;
}

std::multiset<Triangle> asSet(const std::vector<Triangle>& t) { return {t.begin(), t.end()}; }

TEST(TerrainPatches, CoverEveryCellOnceWithTheLastPatchesTakingWhatIsLeft) {
    const TerrainPatches patches(spikedGrid());
    const auto& p = patches.patches();
    ASSERT_EQ(p.size(), 6u);
    const int columns[] = {10, 10, 3, 10, 10, 3}, rows[] = {10, 10, 10, 2, 2, 2};
    int cells = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].columns, columns[i]) << "patch " << i;
        EXPECT_EQ(p[i].rows, rows[i]) << "patch " << i;
        cells += p[i].columns * p[i].rows;
    }
    EXPECT_EQ(cells, 23 * 12);
}

TEST(TerrainPatches, EachBoxHoldsItsOwnSamplesOnly) {
    const TerrainPatches patches(spikedGrid());
    const auto& p = patches.patches();
    // The first patch: x from -5 over 10 cells of 2, z from 7 over 10 cells of 3, up to the spike.
    EXPECT_EQ(p[0].boundsMin, Vec3(-5, 1, 7));
    EXPECT_EQ(p[0].boundsMax, Vec3(15, 50, 37));
    // Its neighbours are flat: the spike is not theirs.
    EXPECT_EQ(p[1].boundsMin, Vec3(15, 1, 7));
    EXPECT_EQ(p[1].boundsMax, Vec3(35, 1, 37));
    EXPECT_EQ(p[3].boundsMax.y, 1.f);
    // The last patch ends at the grid's far corner.
    EXPECT_EQ(p[5].boundsMax, Vec3(-5 + 23 * 2, 1, 7 + 12 * 3));
}

TEST(TerrainPatches, ArrangedTrianglesAreTheMeshsOwnWithThePickedPatchesFirst) {
    const TerrainGrid g = spikedGrid();
    const TerrainPatches patches(g);
    const engine::MeshData mesh = engine::terrainMesh(g);
    const auto all = asSet(triangles(mesh.indices, 0, mesh.indices.size()));
    struct PickCase {
        const char* what;
        std::vector<bool> picked;
        std::size_t firstCells;
    };
    const PickCase cases[] = {
        {"none", {false, false, false, false, false, false}, 0},
        {"all", {true, true, true, true, true, true}, 23 * 12},
        {"the middle top and the last", {false, true, false, false, false, true}, 100 + 6},
        {"flags for fewer patches than there are: the rest unpicked", {true}, 100},
    };
    std::vector<std::uint32_t> indices;
    for (const PickCase& c : cases) {
        const std::size_t first = patches.arrange(c.picked, indices);
        EXPECT_EQ(first, c.firstCells * 6) << c.what;
        EXPECT_EQ(asSet(triangles(indices, 0, indices.size())), all) << c.what;
        // The first run holds exactly the picked patches' cells: every triangle's corners lie
        // in a picked patch.
        for (const Triangle& t : triangles(indices, 0, first)) {
            const int x = static_cast<int>(std::min({t[0], t[1], t[2]}) % 24), z = static_cast<int>(std::min({t[0], t[1], t[2]}) / 24);
            bool inPicked = false;
            for (std::size_t i = 0; i < patches.patches().size(); ++i) {
                const auto& p = patches.patches()[i];
                if (i < c.picked.size() && c.picked[i] && x >= p.firstColumn && x < p.firstColumn + p.columns &&
                    z >= p.firstRow && z < p.firstRow + p.rows)
                    inPicked = true;
            }
            EXPECT_TRUE(inPicked) << c.what << ": cell " << x << ", " << z << " comes first";
        }
    }
}

TEST(TerrainPatches, AGridWithoutTrianglesHasNoPatches) {
    TerrainGrid g = spikedGrid();
    g.heights.pop_back();
    const TerrainPatches patches(g);
    EXPECT_TRUE(patches.patches().empty());
    std::vector<std::uint32_t> indices{1, 2, 3};
    EXPECT_EQ(patches.arrange({true}, indices), 0u);
    EXPECT_TRUE(indices.empty());
}

TEST(TerrainPatches, ABoxIsWithinADistanceOnlyWhenAllOfItIs) {
    const Vec3 lo(0, 0, 0), hi(10, 4, 10);
    const Mat4 rotatedAndScaled = glm::scale(glm::rotate(glm::translate(Mat4(1.f), Vec3(100, 0, 0)), glm::radians(90.f), Vec3(0, 1, 0)), Vec3(2));
    struct WithinCase {
        const char* what;
        Mat4 model;
        Vec3 eye;
        float limit;
        bool within;
    };
    const WithinCase cases[] = {
        {"the eye inside, every corner near", Mat4(1.f), {5, 2, 5}, 8, true},
        {"the eye inside, the far corners out of reach", Mat4(1.f), {1, 1, 1}, 10, false},
        {"the farthest corner exactly at the limit", Mat4(1.f), {0, 0, 0}, std::sqrt(216.f) + 1e-3f, true},
        {"far away", Mat4(1.f), {500, 0, 0}, 100, false},
        // Placed at x 100, turned a quarter round y and doubled: the box spans x 100..120, z -20..0.
        {"placed, near its new place", rotatedAndScaled, {110, 4, -10}, 16, true},
        {"placed, but judged where it was", rotatedAndScaled, {5, 2, 5}, 16, false},
    };
    for (const WithinCase& c : cases) EXPECT_EQ(engine::boxWithin(c.model, lo, hi, c.eye, c.limit), c.within) << c.what;
}

}  // namespace
