#pragma once
// The meshes of one frame, culled and grouped for instanced drawing: every object that can be
// seen becomes one instance (placement and two colours), and the instances of one mesh kind
// lie next to each other so that the whole kind is one draw call. Mirrored placements (a
// negative scale) turn the triangles' winding round, so they form a group of their own.
// Objects that lie wholly nearer than the fog's start form fog-free groups, drawn first: the
// fog there is nothing, and a shader told so skips its per-pixel sum. A terrain chunk comes as
// two parts of its own index buffer (the patches wholly nearer than the fog's start, and the
// rest), each a group of one. Objects whose colour is see-through (alpha below one: a ghost)
// form groups of their own after all the others, drawn blended over what is behind them.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/index_range.h"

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
    bool fogFree = false;    // every instance lies wholly nearer than the fog's start
    IndexRange part;         // the triangles to draw
    std::size_t first = 0;   // index of the group's first instance
    std::size_t count = 0;
    bool translucent = false;  // drawn after every opaque group, blended
};

class DrawList {
public:
    // Starts a frame seen through `viewProjection` (OpenGL clip space) from `eye`; objects
    // whose bounds lie wholly beyond `fogEnd` (where the fog is complete) are dropped, those
    // wholly within `fogStart` are fog-free.
    void begin(const Mat4& viewProjection, Vec3 eye, float fogStart, float fogEnd);
    // One object: its mesh kind, placement, the mesh's bounding radius about its origin, and
    // colours. False when it cannot be seen and was left out.
    bool add(std::uint32_t mesh, const Mat4& model, float meshRadius, Color color, Color secondaryColor);
    // One object drawn in two parts of an index buffer of its own: `fogFree` holds triangles
    // wholly nearer than the fog's start, `fogged` the rest. Culled as add() culls. When one
    // part is empty the other is the whole mesh, drawn from the mesh's own indices with the
    // other objects of its kind (fog-free or not as that part is).
    bool addInParts(std::uint32_t mesh, const Mat4& model, float meshRadius, Color color, Color secondaryColor,
                    IndexRange fogFree, IndexRange fogged);
    // Sorts the instances into groups, fog-free ones first; a stable sort, so objects of one
    // kind keep their order.
    void finish();

    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<DrawGroup>& groups() const { return groups_; }
    std::size_t culledCount() const { return culled_; }
    // Objects added and kept (one drawn in parts counts once).
    std::size_t keptCount() const { return kept_; }
    // The distance within which the fog is nothing, less a margin for the rounding of the
    // shader's own distance: what a fog-free draw must lie within.
    float fogFreeDistance() const { return fogFree_; }

    // Whether a sphere is at least partly inside the frustum of `viewProjection`.
    static bool sphereVisible(const Mat4& viewProjection, Vec3 centre, float radius);

private:
    struct Entry {
        std::uint32_t mesh;
        bool mirrored;
        bool fogFree;
        IndexRange part;
        MeshInstance instance;
        bool translucent;
    };

    bool visible(const Mat4& model, float meshRadius, float& farthest);
    void push(std::uint32_t mesh, const Mat4& model, bool fogFree, IndexRange part, Color color, Color secondaryColor);

    Mat4 viewProjection_{1.f};
    Vec3 eye_{0};
    float fogFree_ = 0.f;
    float fogEnd_ = 0.f;
    std::vector<Entry> entries_;
    std::vector<MeshInstance> instances_;
    std::vector<DrawGroup> groups_;
    std::size_t culled_ = 0;
    std::size_t kept_ = 0;
};

}  // namespace engine
