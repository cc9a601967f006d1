#pragma once
// A mesh as the renderer uploads it: triangles in the mesh's own axes, left-handed like the
// world (x right, y up, z forward; an aircraft's nose points along +z). Front faces wind
// counter-clockwise as seen on screen, which in left-handed axes means the outward normal is
// cross(c - a, b - a) for a triangle (a, b, c).
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// Which of a MeshRenderer's colours paints a vertex.
enum class PaintSlot : std::uint8_t { Primary = 0, Secondary = 1, Fixed = 2 };

struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};  // unit length, outward
    Vec3 shade{1};         // multiplies the slot's colour; for Fixed it is the colour
    float slot = 0;        // a PaintSlot, as a float because the vertex shader reads it so
    float openness = 1;    // how much of the sky the point sees, 0..1: dims its ambient light
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Axis-aligned bounds of the vertices (both zero for an empty mesh).
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    // Distance from the mesh origin to its farthest vertex: the culling sphere's radius.
    float boundingRadius() const;
};

}  // namespace engine
