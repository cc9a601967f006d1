#pragma once
// A terrain grid's triangles in square patches of cells, each patch with its box: the same
// triangles as terrainMesh (the same vertices, corners and winding), so that a frame can order
// them by patch. A chunk seen from inside reaches far past the fog's start; the patches that lie
// wholly nearer than it are drawn apart from the rest, by the shader's fog-free path.
#include <cstdint>
#include <vector>

#include "platform/render/terrain_mesh.h"

namespace engine {

class TerrainPatches {
public:
    // Cells along each side of a patch; the last patch of a row or column takes what is left.
    static constexpr int kCellsPerPatch = 10;

    struct Patch {
        int firstColumn = 0, firstRow = 0;  // the patch's first cell
        int columns = 0, rows = 0;          // its cells along x and z
        Vec3 boundsMin{0}, boundsMax{0};    // its box in the grid's local units
    };

    // No patches for a grid terrainMesh makes nothing of.
    explicit TerrainPatches(const TerrainGrid& grid);

    const std::vector<Patch>& patches() const { return patches_; }
    // Writes into `indices` the triangles of every patch `first` picks, then those of the rest,
    // each patch's in terrainMesh's order; returns how many indices the first run holds.
    // `first` has one flag per patch.
    std::size_t arrange(const std::vector<bool>& first, std::vector<std::uint32_t>& indices) const;

private:
    void appendPatch(const Patch& patch, std::vector<std::uint32_t>& indices) const;

    int columns_ = 0;
    std::vector<Patch> patches_;
};

// Whether every point of the box (`boundsMin`, `boundsMax` in the local units of `model`) lies
// within `limit` of `eye`: the farthest point of a box from any point is one of its corners.
bool boxWithin(const Mat4& model, Vec3 boundsMin, Vec3 boundsMax, Vec3 eye, float limit);

}  // namespace engine
