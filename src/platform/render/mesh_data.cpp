/*
 * Measures a mesh by walking its vertices anew at each call, so results follow later changes.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 MeshData::boundsMin() const {
    if (vertices.empty()) return Vec3(0);
    // Starts from a real vertex, since starting from zero would stretch the box to the origin.
    Vec3 m = vertices.front().position;
    for (const auto& v : vertices) m = glm::min(m, v.position);
    return m;
}

Vec3 MeshData::boundsMax() const {
    if (vertices.empty()) return Vec3(0);
    Vec3 m = vertices.front().position;
    for (const auto& v : vertices) m = glm::max(m, v.position);
    return m;
}

float MeshData::boundingRadius() const {
    // Compares squared distances and takes one root at the end.
    float r2 = 0.f;
    for (const auto& v : vertices) r2 = std::max(r2, glm::dot(v.position, v.position));
    return std::sqrt(r2);
}

}  // namespace engine
