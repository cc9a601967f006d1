#pragma once
// The meshes of one frame, culled and grouped for instanced drawing: every object that can be
// seen becomes one instance (placement and two colours), and the instances of one mesh kind
// lie next to each other so that the whole kind is one draw call. Mirrored placements (a
// negative scale) turn the triangles' winding round, so they form a group of their own.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// As the instance buffer holds it: 24 floats, read by the mesh vertex shader's i* attributes.
struct MeshInstance {
    Mat4 model{1.f};
    Vec4 color{1.f};
    Vec4 secondaryColor{1.f};
};
static_assert(sizeof(MeshInstance) == 24 * sizeof(float), "the instance layout is fixed by the shader");

struct DrawGroup {
    std::uint32_t mesh = 0;  // the MeshLibrary's id of the mesh kind
    bool mirrored = false;
    std::size_t first = 0;   // index of the group's first instance
    std::size_t count = 0;
};

class DrawList {
public:
    // Starts a frame seen through `viewProjection` (OpenGL clip space) from `eye`; objects
    // whose bounds lie wholly beyond `maxDistance` (where the fog is complete) are dropped.
    void begin(const Mat4& viewProjection, Vec3 eye, float maxDistance);
    // One object: its mesh kind, placement, the mesh's bounding radius about its origin, and
    // colours. False when it cannot be seen and was left out.
    bool add(std::uint32_t mesh, const Mat4& model, float meshRadius, Color color, Color secondaryColor);
    // Sorts the instances into groups; a stable sort, so objects of one kind keep their order.
    void finish();

    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<DrawGroup>& groups() const { return groups_; }
    std::size_t culledCount() const { return culled_; }

    // Whether a sphere is at least partly inside the frustum of `viewProjection`.
    static bool sphereVisible(const Mat4& viewProjection, Vec3 centre, float radius);

private:
    struct Entry {
        std::uint32_t mesh;
        bool mirrored;
        MeshInstance instance;
    };

    Mat4 viewProjection_{1.f};
    Vec3 eye_{0};
    float maxDistance_ = 0.f;
    std::vector<Entry> entries_;
    std::vector<MeshInstance> instances_;
    std::vector<DrawGroup> groups_;
    std::size_t culled_ = 0;
};

}  // namespace engine
