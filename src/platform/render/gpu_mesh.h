#pragma once
// A mesh uploaded to the GPU once: its vertices and indices in buffers of their own, bound in
// a vertex array together with the per-instance attributes, which point into whatever part
// of the shared instance buffer the draw names. Needs a current GL context to build and to
// destroy.
#include <cstddef>

#include "platform/render/index_range.h"
#include "platform/render/mesh_data.h"

namespace engine {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // One draw call: `count` instances (MeshInstance records) from `firstInstance` of the
    // instance buffer `instanceBuffer`, of the mesh's own triangles or, when `part` names a
    // buffer, of that run of indices into the mesh's vertices.
    void drawInstances(unsigned instanceBuffer, std::size_t firstInstance, std::size_t count,
                       const IndexRange& part = {}) const;

    float boundingRadius() const { return radius_; }
    std::size_t triangleCount() const { return indexCount_ / 3; }

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t indexCount_ = 0;
    float radius_ = 0.f;
};

}  // namespace engine
