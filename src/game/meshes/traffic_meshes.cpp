/*
 * Builds three traffic meshes from simple solids, each in a MeshBuilder of its own. The side and
 * stack counts coarsen only round parts; boxes and slabs stay the same, so the forms for far
 * traffic keep their outline and paints.
 */
#include "game/meshes/traffic_meshes.h"

#include "game/meshes/mesh_paints.h"
#include "platform/render/mesh_builder.h"

namespace Skyrig {

using engine::MeshBuilder;
using engine::MeshData;
using engine::PaintSlot;
using engine::Vec3;

MeshData airshipMesh(int sides, int stacks) {
    MeshBuilder b;
    b.paint(PaintSlot::Primary).ellipsoid(Vec3(0), {1.2f, 1.2f, 4.f}, sides, stacks);
    b.paint(PaintSlot::Fixed, kDark).box({0, -1.35f, 0.5f}, {0.6f, 0.4f, 1.6f});
    b.paint(PaintSlot::Secondary);
    // Fin roots are sunk into the envelope: at z -2.6 its radius is about 0.91, and the roots
    // start at 0.6.
    b.slab({0, 0.6f, -2.6f}, 1.1f, {0, 1.9f, -3.3f}, 0.6f, 0.08f, {1, 0, 0});
    b.slab({0, -0.6f, -2.6f}, 1.1f, {0, -1.9f, -3.3f}, 0.6f, 0.08f, {1, 0, 0});
    b.slab({0.6f, 0, -2.6f}, 1.1f, {1.9f, 0, -3.3f}, 0.6f, 0.08f);
    b.slab({-0.6f, 0, -2.6f}, 1.1f, {-1.9f, 0, -3.3f}, 0.6f, 0.08f);
    return std::move(b).build();
}

MeshData balloonMesh(int sides) {
    MeshBuilder b;
    // The skirt in the secondary colour, the envelope above it in the primary one.
    b.paint(PaintSlot::Secondary).lathe({0, 0.6f, 0}, {0, 1.55f, 0}, {{0, 0.25f}, {1, 1.2f}}, sides);
    // Begins at the skirt's upper rim, y 1.55 and radius 1.2, with the same number of sides, so
    // the two edges meet.
    b.paint(PaintSlot::Primary)
        .lathe({0, 1.55f, 0}, {0, 4.4f, 0}, {{0, 1.2f}, {0.35f, 1.7f}, {0.7f, 1.5f}, {0.9f, 0.8f}, {1, 0}}, sides);
    b.paint(PaintSlot::Fixed, {0.45f, 0.3f, 0.18f}).box({0, 0, 0}, {0.6f, 0.5f, 0.6f});
    // Four ropes at the basket's corners, from y 0.225, below its rim at 0.25, to 0.675, above the
    // skirt's lower edge at 0.6.
    for (float x : {-0.26f, 0.26f})
        for (float z : {-0.26f, 0.26f})
            b.paint(PaintSlot::Fixed, kDark).box({x, 0.45f, z}, {0.03f, 0.45f, 0.03f});
    return std::move(b).build();
}

MeshData airlinerMesh(int sides) {
    MeshBuilder b;
    b.paint(PaintSlot::Primary)
        .lathe({0, 0, -4.5f}, {0, 0, 4.5f}, {{0, 0.15f}, {0.15f, 0.55f}, {0.85f, 0.6f}, {0.97f, 0.4f}, {1, 0.1f}}, sides);
    // Marks the start of the mirrored parts: the body comes before it and the fin after mirrorX,
    // so neither is doubled.
    std::size_t first = b.vertexCount();
    b.paint(PaintSlot::Secondary).slab({0, -0.3f, 1.2f}, 2.2f, {4.8f, 0, -1.0f}, 0.8f, 0.15f);
    // Engines take three quarters of the body's sides, rounded down: 16 gives 12, and 8 gives 6.
    b.paint(PaintSlot::Fixed, kDark).lathe({1.8f, -0.65f, -0.4f}, {1.8f, -0.65f, 1.1f}, {{0, 0.3f}, {1, 0.35f}}, sides * 3 / 4);
    b.paint(PaintSlot::Secondary).slab({0, 0.1f, -3.6f}, 1.f, {1.7f, 0.2f, -4.3f}, 0.5f, 0.08f);
    b.mirrorX(first);
    b.paint(PaintSlot::Secondary).slab({0, 0.5f, -3.2f}, 1.3f, {0, 2.3f, -4.4f}, 0.6f, 0.1f, {1, 0, 0});
    return std::move(b).build();
}

}  // namespace Skyrig
