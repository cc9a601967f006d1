/*
 * Assembles the rocket along the z axis from a body, a nose cone and a dark nozzle whose ends
 * meet, then adds the fins around it.
 */
#include "game/meshes/rocket_mesh.h"

#include "game/meshes/mesh_paints.h"
#include "platform/render/mesh_builder.h"

namespace Skyrig {

using engine::MeshBuilder;
using engine::MeshData;
using engine::PaintSlot;
using engine::Vec3;

MeshData rocketMesh() {
    MeshBuilder b;
    b.paint(PaintSlot::Primary).lathe({0, 0, -1.f}, {0, 0, 0.7f}, {{0, 0.14f}, {1, 0.15f}}, 14);
    b.paint(PaintSlot::Secondary).lathe({0, 0, 0.7f}, {0, 0, 1.2f}, {{0, 0.15f}, {0.6f, 0.1f}, {1, 0}}, 14);
    b.paint(PaintSlot::Fixed, kDark).lathe({0, 0, -1.15f}, {0, 0, -1.f}, {{0, 0.1f}, {1, 0.12f}}, 14);
    // This paint stays in force for all the fins below.
    b.paint(PaintSlot::Secondary);
    for (Vec3 up : {Vec3(0, 1, 0), Vec3(1, 0, 0)}) {
        // Four fins: one pair lying in each plane through the axis.
        Vec3 out = up.y > 0.f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        for (float side : {1.f, -1.f}) {
            // Roots start 0.12 from the axis, inside the body's radius of at least 0.14, so no gap
            // shows.
            Vec3 root = out * (0.12f * side) + Vec3(0, 0, -0.45f);
            Vec3 tip = out * (0.45f * side) + Vec3(0, 0, -0.8f);
            b.slab(root, 0.55f, tip, 0.3f, 0.04f, up);
        }
    }
    return std::move(b).build();
}

}  // namespace Skyrig
