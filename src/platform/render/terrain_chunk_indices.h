#pragma once
// One terrain chunk's own index buffer, into the vertices of its grid's shared mesh: its
// triangles with the patches that lie wholly nearer than the fog's start first, the rest after
// them (TerrainPatches), so that the first part is drawn fog-free and the rest with the fog.
// Rewritten only when the set of near patches changes. Lives with the GL context.
#include <cstdint>
#include <vector>

#include "platform/render/index_range.h"
#include "platform/render/terrain_patches.h"

namespace engine {

class TerrainChunkIndices {
public:
    explicit TerrainChunkIndices(const TerrainGrid& grid);
    ~TerrainChunkIndices();
    TerrainChunkIndices(const TerrainChunkIndices&) = delete;
    TerrainChunkIndices& operator=(const TerrainChunkIndices&) = delete;

    // Sorts the patches for a chunk placed at `model` seen from `eye`: near are those wholly
    // within `fogFreeDistance`.
    void update(const Mat4& model, Vec3 eye, float fogFreeDistance);
    IndexRange fogFreePart() const { return {buffer_, 0, nearCount_}; }
    IndexRange foggedPart() const { return {buffer_, nearCount_, indexCount_ - nearCount_}; }

private:
    TerrainPatches patches_;
    std::vector<bool> near_;              // as the buffer holds them
    std::vector<bool> nowNear_;           // this frame's, kept to reuse its storage
    std::vector<std::uint32_t> indices_;  // the buffer's contents, kept to reuse its storage
    unsigned vertexArray_ = 0;            // bound while the buffer is written (WebGL 2 binds an index buffer only there)
    unsigned buffer_ = 0;
    std::size_t nearCount_ = 0;
    std::size_t indexCount_ = 0;
    bool written_ = false;
};

}  // namespace engine
