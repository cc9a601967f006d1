/*
 * Reorders one chunk's triangles as the eye moves, and uploads them only when a patch has crossed
 * the fog-free distance. update() flags the patches, compares the flags with those of the last
 * upload, and on a difference has the index list rewritten, whose split point fogFreePart() and
 * foggedPart() then hand out.
 */
#include "platform/render/terrain_chunk_indices.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

TerrainChunkIndices::TerrainChunkIndices(const TerrainGrid& grid) : patches_(grid) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
}

TerrainChunkIndices::~TerrainChunkIndices() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void TerrainChunkIndices::update(const Mat4& model, Vec3 eye, float fogFreeDistance) {
    const std::vector<TerrainPatches::Patch>& patches = patches_.patches();
    nowNear_.resize(patches.size());
    for (std::size_t i = 0; i < patches.size(); ++i)
        nowNear_[i] = boxWithin(model, patches[i].boundsMin, patches[i].boundsMax, eye, fogFreeDistance);
    // The flags alone would skip the first upload for a grid without patches, where both lists are
    // empty.
    if (written_ && nowNear_ == near_) return;
    near_.swap(nowNear_);
    nearCount_ = patches_.arrange(near_, indices_);
    indexCount_ = indices_.size();
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    written_ = true;
}

}  // namespace engine
