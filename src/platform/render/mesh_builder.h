#pragma once
// Builds procedural meshes from simple solids: boxes and other six-sided blocks (wings, fins,
// struts), bodies of revolution (fuselages, nose cones, spheres) and tori. Every solid is
// closed, so back faces can be culled; the builder orients each triangle to its outward
// normal itself, whatever order the corners come in.
#include <array>
#include <functional>
#include <vector>

#include "platform/render/mesh_data.h"

namespace engine {

class MeshBuilder {
public:
    struct Paint {
        PaintSlot slot = PaintSlot::Primary;
        Vec3 shade{1};
    };
    // One station of a body of revolution: `t` from 0 (start) to 1 (end) along its axis and
    // the radius there.
    struct Station {
        float t;
        float radius;
    };

    // The paint of the solids added after this call.
    MeshBuilder& paint(PaintSlot slot, Vec3 shade = Vec3(1));

    // A box with its centre and size, turned by `rotation` about its centre.
    MeshBuilder& box(Vec3 center, Vec3 size, Quat rotation = Quat(1, 0, 0, 0));
    // A six-sided block from its eight corners: 0..3 one face in order round it, 4..7 the
    // opposite face with 4 + i across from i. Faces are flat.
    MeshBuilder& block(const std::array<Vec3, 8>& corners);
    // A flat, tapered slab in the xz plane: a wing, a tailplane or (with `up` along x) a fin.
    // Root and tip are the leading-edge points; chords run towards -z; `thickness` along `up`.
    MeshBuilder& slab(Vec3 rootLeading, float rootChord, Vec3 tipLeading, float tipChord, float thickness,
                      Vec3 up = Vec3(0, 1, 0));
    // A smooth body of revolution from `start` to `end` through the stations (sorted by t),
    // `sides` round; an end with a radius above zero is closed by a flat cap. `squash` scales
    // the cross-section across the axis (x, then the other side), for oval fuselages.
    MeshBuilder& lathe(Vec3 start, Vec3 end, const std::vector<Station>& stations, int sides,
                       Vec2 squash = Vec2(1));
    // An ellipsoid with the given radii, its axes along the mesh axes.
    MeshBuilder& ellipsoid(Vec3 center, Vec3 radii, int slices, int stacks);
    // A torus around the z axis (its hole faces along z), centred at the origin.
    MeshBuilder& torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments);
    // A flat grid on y = 0 centred at the origin, facing up, `cells` per side; `shadeAt`
    // varies the shade per vertex (may be null).
    MeshBuilder& grid(Vec2 size, int cells, const std::function<Vec3(int ix, int iz)>& shadeAt = {});

    // Adds a copy, mirrored across x = 0, of every vertex from `firstVertex` on and of the
    // triangles among them: the left side of an aircraft from its right side.
    MeshBuilder& mirrorX(std::size_t firstVertex);
    std::size_t vertexCount() const { return mesh_.vertices.size(); }

    MeshData build() && { return std::move(mesh_); }
    const MeshData& data() const { return mesh_; }

private:
    std::uint32_t vertex(Vec3 position, Vec3 normal);
    // A triangle wound so that its front faces `outward`.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward);
    void flatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 awayFrom);

    MeshData mesh_;
    Paint paint_;
};

}  // namespace engine
