#pragma once
// Checks every procedural mesh must pass, the engine's and the game's alike: a sound triangle
// list (indices in range, finite positions, unit normals, known paint slots), each triangle's
// front agreeing with its corners' normals, and closed solids enclosing a positive volume.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "platform/render/mesh_data.h"

namespace testing_support {

// Six times the volume enclosed, with the faces' fronts outward (cross(c - a, b - a) points
// out): positive for a closed solid wound the right way round.
inline double signedVolume6(const engine::MeshData& m) {
    double v = 0;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        engine::Vec3 a = m.vertices[m.indices[t * 3]].position, b = m.vertices[m.indices[t * 3 + 1]].position,
                     c = m.vertices[m.indices[t * 3 + 2]].position;
        v += glm::dot(a, glm::cross(c, b));
    }
    return v;
}

// `openSurface`: a flat mesh seen from one side only, which encloses nothing.
inline void expectSoundMesh(const engine::MeshData& mesh, bool openSurface) {
    ASSERT_GT(mesh.triangleCount(), 0u);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
    for (const auto& v : mesh.vertices) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
        ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        ASSERT_TRUE(v.slot == 0.f || v.slot == 1.f || v.slot == 2.f);
    }
    // Each triangle's front agrees with the normals its corners carry, so lighting and
    // back-face culling see the same side.
    std::size_t against = 0;
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const auto& a = mesh.vertices[mesh.indices[t * 3]];
        const auto& b = mesh.vertices[mesh.indices[t * 3 + 1]];
        const auto& c = mesh.vertices[mesh.indices[t * 3 + 2]];
        engine::Vec3 front = glm::cross(c.position - a.position, b.position - a.position);
        if (glm::dot(front, a.normal + b.normal + c.normal) <= 0.f) ++against;
    }
    EXPECT_EQ(against, 0u) << "triangles whose front faces away from their normals";
    if (!openSurface) {
        EXPECT_GT(signedVolume6(mesh), 0.0) << "the solid is wound inside out";
    }
}

}  // namespace testing_support
