/*
 * Cuts a height grid into patches of cells with a box each, and writes their triangles in two
 * runs, the picked patches before the others. The constructor fixes patches and boxes once;
 * arrange() only changes the order of the indices, and boxWithin() is the distance test by which a
 * caller can pick.
 */
#include "platform/render/terrain_patches.h"

#include <algorithm>

namespace engine {

TerrainPatches::TerrainPatches(const TerrainGrid& g) : columns_(g.columns) {
    if (g.columns < 2 || g.rows < 2 || g.heights.size() != static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows))
        return;
    const int cellColumns = g.columns - 1, cellRows = g.rows - 1;
    for (int z0 = 0; z0 < cellRows; z0 += kCellsPerPatch) {
        for (int x0 = 0; x0 < cellColumns; x0 += kCellsPerPatch) {
            // With 25 cells along x, patches start at 0, 10 and 20, and the last is 5 cells wide.
            Patch p{x0, z0, std::min(kCellsPerPatch, cellColumns - x0), std::min(kCellsPerPatch, cellRows - z0), {}, {}};
            float low = g.heights[static_cast<std::size_t>(z0) * static_cast<std::size_t>(g.columns) + static_cast<std::size_t>(x0)];
            float high = low;
            // The bounds are inclusive because n cells have n + 1 samples; neighbouring patches
            // share the samples on their border.
            for (int z = z0; z <= z0 + p.rows; ++z)
                for (int x = x0; x <= x0 + p.columns; ++x) {
                    const float h = g.heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(g.columns) + static_cast<std::size_t>(x)];
                    low = std::min(low, h);
                    high = std::max(high, h);
                }
            p.boundsMin = g.origin + Vec3(static_cast<float>(x0) * g.spacing.x, low, static_cast<float>(z0) * g.spacing.y);
            p.boundsMax = g.origin + Vec3(static_cast<float>(x0 + p.columns) * g.spacing.x, high,
                                          static_cast<float>(z0 + p.rows) * g.spacing.y);
            patches_.push_back(p);
        }
    }
}

void TerrainPatches::appendPatch(const Patch& p, std::vector<std::uint32_t>& indices) const {
    auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * columns_ + x); };
    for (int z = p.firstRow; z < p.firstRow + p.rows; ++z) {
        for (int x = p.firstColumn; x < p.firstColumn + p.columns; ++x) {
            // As terrainMesh winds them: front faces up.
            const std::uint32_t a = at(x, z), b = at(x + 1, z), c = at(x + 1, z + 1), d = at(x, z + 1);
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
}

std::size_t TerrainPatches::arrange(const std::vector<bool>& first, std::vector<std::uint32_t>& indices) const {
    indices.clear();
    for (std::size_t i = 0; i < patches_.size(); ++i)
        if (i < first.size() && first[i]) appendPatch(patches_[i], indices);
    const std::size_t firstCount = indices.size();
    // The exact opposite of the test above, also when `first` is too short, so each patch is
    // written once and the total count stays the same.
    for (std::size_t i = 0; i < patches_.size(); ++i)
        if (i >= first.size() || !first[i]) appendPatch(patches_[i], indices);
    return firstCount;
}

bool boxWithin(const Mat4& model, Vec3 lo, Vec3 hi, Vec3 eye, float limit) {
    const float limit2 = limit * limit;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 pick the side in x, y and z: corner 5 is hi.x, lo.y, hi.z.
        const Vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
        const Vec3 world(model * Vec4(local, 1.f));
        const Vec3 d = world - eye;
        if (glm::dot(d, d) > limit2) return false;
    }
    return true;
}

}  // namespace engine
