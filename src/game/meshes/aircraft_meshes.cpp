/*
 * Builds six aircraft out of boxes, lathed bodies, ellipsoids and slabs. aircraftMesh picks a
 * builder function by number; each one fills its own MeshBuilder, setting a paint before the
 * shapes it applies to, and gives the builder up to get the finished mesh. Primary and Secondary
 * parts name no colour here, while Fixed parts bring their own. Parts that exist on both sides go
 * through mirrored; parts on the centre line stay outside it.
 */
#include "game/meshes/aircraft_meshes.h"

#include "game/meshes/mesh_paints.h"
#include "platform/render/mesh_builder.h"

namespace Skyrig {

using engine::MeshBuilder;
using engine::MeshData;
using engine::PaintSlot;
using engine::Vec3;

namespace {
using Station = MeshBuilder::Station;

const Vec3 kGlass{0.12f, 0.18f, 0.26f};
// The balloon's basket in traffic_meshes.cpp repeats these values as literals, so a change here
// does not reach it.
const Vec3 kWood{0.45f, 0.3f, 0.18f};

// Parts on the right (x > 0) are built once and mirrored; this keeps the two sides equal.
template <typename RightSide>
void mirrored(MeshBuilder& b, RightSide right) {
    // The count taken before the parts are added marks where mirroring starts, so what the mesh
    // already holds is not doubled.
    std::size_t first = b.vertexCount();
    right();
    b.mirrorX(first);
}

void propeller(MeshBuilder& b, float z, float span, Vec3 accent, float x = 0.f) {
    // Two crossed bars make four blades; span is the full width from tip to tip.
    b.paint(PaintSlot::Fixed, kDark).box({x, 0, z}, {span, 0.12f, 0.04f}).box({x, 0, z}, {0.12f, span, 0.04f});
    // The spinner begins 0.05 behind the blades, so callers put z 0.05 ahead of the part it sits
    // on: the trainer's cowling ends at 1.8 and its propeller is at 1.85.
    b.paint(PaintSlot::Fixed, accent).lathe({x, 0, z - 0.05f}, {x, 0, z + 0.2f}, {{0, 0.1f}, {1, 0}}, 10);
}

// High wing, propeller, conventional tail.
MeshData trainer() {
    const Vec3 accent{1.f, 0.8f, 0.1f};
    MeshBuilder b;
    // Each station pairs a fraction of the way along the axis with a radius: 0.75 on this 3.6 long
    // body falls at z 0.7, where it is widest at 0.38.
    b.paint(PaintSlot::Primary)
        .lathe({0, 0, -2.f}, {0, 0, 1.6f}, {{0, 0.08f}, {0.3f, 0.28f}, {0.75f, 0.38f}, {0.92f, 0.34f}, {1, 0.24f}}, 16,
               {1.f, 1.15f});
    b.paint(PaintSlot::Fixed, kDark).lathe({0, 0, 1.6f}, {0, 0, 1.8f}, {{0, 0.24f}, {1, 0.14f}}, 16);
    propeller(b, 1.85f, 1.5f, accent);
    b.paint(PaintSlot::Fixed, kGlass).ellipsoid({0, 0.3f, 0.55f}, {0.26f, 0.2f, 0.45f}, 12, 8);
    mirrored(b, [&] {
        b.paint(PaintSlot::Secondary).slab({0, 0.42f, 0.55f}, 0.9f, {2.5f, 0.46f, 0.5f}, 0.75f, 0.1f);
        // The coloured tip starts at the wing's own end point with the same 0.75 length and 0.1
        // thickness, so the two read as one wing; move them together.
        b.paint(PaintSlot::Fixed, accent).slab({2.5f, 0.46f, 0.5f}, 0.75f, {2.7f, 0.46f, 0.48f}, 0.7f, 0.1f);
        b.paint(PaintSlot::Secondary).slab({0, 0.05f, -1.45f}, 0.5f, {0.95f, 0.05f, -1.55f}, 0.35f, 0.06f);
        b.paint(PaintSlot::Fixed, kDark).box({0.35f, -0.5f, 0.6f}, {0.08f, 0.26f, 0.26f});
    });
    // The fin stands upright in the plane x = 0, so its up is the sideways axis. It stays outside
    // mirrored because its reflection would land on itself.
    b.paint(PaintSlot::Fixed, accent).slab({0, 0.15f, -1.35f}, 0.65f, {0, 0.95f, -1.75f}, 0.35f, 0.06f, {1, 0, 0});
    return std::move(b).build();
}

// Pointed nose, delta wing, tall swept fin.
MeshData jet() {
    const Vec3 accent{0.9f, 0.15f, 0.12f};
    MeshBuilder b;
    b.paint(PaintSlot::Primary)
        .lathe({0, 0, -2.1f}, {0, 0, 2.1f},
               {{0, 0.22f}, {0.15f, 0.3f}, {0.5f, 0.32f}, {0.75f, 0.26f}, {0.9f, 0.14f}, {1, 0}}, 16, {1.f, 0.85f});
    b.paint(PaintSlot::Fixed, kDark).lathe({0, 0, -2.25f}, {0, 0, -2.1f}, {{0, 0.18f}, {1, 0.22f}}, 16);
    b.paint(PaintSlot::Fixed, kGlass).ellipsoid({0, 0.24f, 0.95f}, {0.18f, 0.16f, 0.55f}, 12, 8);
    mirrored(b, [&] {
        // The delta comes from the numbers: the tip lies 1.9 behind the root (0.6 to -1.3) while
        // the length shrinks from 2.3 to 0.45.
        b.paint(PaintSlot::Secondary).slab({0, -0.02f, 0.6f}, 2.3f, {1.9f, -0.02f, -1.3f}, 0.45f, 0.08f);
        b.paint(PaintSlot::Fixed, accent).slab({1.9f, -0.02f, -1.3f}, 0.45f, {2.f, -0.02f, -1.42f}, 0.35f, 0.08f);
        b.paint(PaintSlot::Secondary).slab({0, 0, -1.5f}, 0.6f, {0.9f, 0, -1.95f}, 0.3f, 0.05f);
    });
    b.paint(PaintSlot::Fixed, accent).slab({0, 0.2f, -1.0f}, 1.0f, {0, 1.2f, -1.75f}, 0.35f, 0.06f, {1, 0, 0});
    return std::move(b).build();
}

// Two straight wings with struts, short nose, propeller.
MeshData biplane() {
    const Vec3 accent{0.2f, 0.8f, 0.3f};
    MeshBuilder b;
    b.paint(PaintSlot::Primary)
        .lathe({0, 0, -1.8f}, {0, 0, 1.4f}, {{0, 0.07f}, {0.4f, 0.3f}, {0.85f, 0.36f}, {1, 0.3f}}, 16);
    // Starts at z 1.4 with radius 0.3, just where the body ends with the same radius; changing one
    // alone leaves a step.
    b.paint(PaintSlot::Fixed, kDark).lathe({0, 0, 1.4f}, {0, 0, 1.55f}, {{0, 0.3f}, {1, 0.16f}}, 16);
    propeller(b, 1.6f, 1.3f, accent);
    mirrored(b, [&] {
        b.paint(PaintSlot::Secondary).slab({0, -0.25f, 0.6f}, 0.8f, {2.3f, -0.2f, 0.6f}, 0.8f, 0.08f);
        b.paint(PaintSlot::Secondary).slab({0, 0.78f, 0.75f}, 0.8f, {2.4f, 0.83f, 0.75f}, 0.8f, 0.08f);
        // The struts must reach both wings: 1.05 tall around y 0.29, they run from -0.235 to
        // 0.815, and at x 1.6 the wings lie at about -0.215 and 0.813.
        b.paint(PaintSlot::Fixed, kWood).box({1.6f, 0.29f, 0.5f}, {0.05f, 1.05f, 0.05f});
        b.paint(PaintSlot::Fixed, kWood).box({1.6f, 0.29f, 0.05f}, {0.05f, 1.05f, 0.05f});
        b.paint(PaintSlot::Fixed, kWood).box({0.25f, 0.55f, 0.4f}, {0.04f, 0.45f, 0.04f});
        b.paint(PaintSlot::Secondary).slab({0, 0.05f, -1.3f}, 0.45f, {0.85f, 0.05f, -1.35f}, 0.4f, 0.05f);
        b.paint(PaintSlot::Fixed, kDark).box({0.3f, -0.5f, 0.7f}, {0.07f, 0.3f, 0.3f});
    });
    b.paint(PaintSlot::Fixed, accent).slab({0, 0.15f, -1.25f}, 0.55f, {0, 0.8f, -1.55f}, 0.3f, 0.05f, {1, 0, 0});
    return std::move(b).build();
}

// Long body, two engines on a straight wing, T-tail.
MeshData twin() {
    const Vec3 accent{0.2f, 0.45f, 1.f};
    MeshBuilder b;
    b.paint(PaintSlot::Primary)
        .lathe({0, 0, -2.2f}, {0, 0, 1.9f}, {{0, 0.1f}, {0.2f, 0.3f}, {0.7f, 0.33f}, {0.92f, 0.28f}, {1, 0.04f}}, 16);
    b.paint(PaintSlot::Fixed, kGlass).ellipsoid({0, 0.18f, 1.35f}, {0.24f, 0.16f, 0.35f}, 12, 8);
    mirrored(b, [&] {
        b.paint(PaintSlot::Secondary).slab({0, -0.1f, 0.45f}, 0.85f, {3.f, -0.04f, 0.3f}, 0.5f, 0.09f);
        b.paint(PaintSlot::Primary)
            .lathe({1.2f, -0.08f, -0.5f}, {1.2f, -0.08f, 1.1f}, {{0, 0.08f}, {0.3f, 0.22f}, {0.9f, 0.22f}, {1, 0.16f}},
                   12);
        // Takes the nacelle's x of 1.2, and lies inside the mirrored block so that the left engine
        // gets a propeller too.
        propeller(b, 1.15f, 1.1f, accent, 1.2f);
    });
    b.paint(PaintSlot::Fixed, accent).slab({0, 0.2f, -1.5f}, 0.9f, {0, 1.1f, -1.95f}, 0.55f, 0.06f, {1, 0, 0});
    // A second block, because the fin added just before must stay out of the mirrored range. The
    // tailplane's y of 1.12 sets it just above the fin's tip at 1.1.
    mirrored(b, [&] {
        b.paint(PaintSlot::Secondary).slab({0, 1.12f, -1.85f}, 0.55f, {1.1f, 1.12f, -2.f}, 0.35f, 0.05f);
    });
    return std::move(b).build();
}

// Slender body, long thin wings with dihedral, V-tail.
MeshData glider() {
    const Vec3 accent{0.7f, 0.3f, 0.9f};
    MeshBuilder b;
    b.paint(PaintSlot::Primary)
        .lathe({0, 0, -2.1f}, {0, 0, 1.7f}, {{0, 0.06f}, {0.45f, 0.18f}, {0.8f, 0.3f}, {0.95f, 0.22f}, {1, 0}}, 14);
    b.paint(PaintSlot::Fixed, kGlass).ellipsoid({0, 0.2f, 0.75f}, {0.2f, 0.2f, 0.6f}, 12, 8);
    mirrored(b, [&] {
        // The dihedral is the rise from 0.1 to 0.38 over 3.6 of span, a little over 4 degrees.
        b.paint(PaintSlot::Secondary).slab({0, 0.1f, 0.3f}, 0.55f, {3.6f, 0.38f, 0.15f}, 0.25f, 0.06f);
        b.paint(PaintSlot::Fixed, accent).slab({3.6f, 0.38f, 0.15f}, 0.25f, {3.75f, 0.4f, 0.12f}, 0.22f, 0.06f);
        // The V-tail's halves lean out 35 degrees; `up` is square to each half's plane.
        b.paint(PaintSlot::Fixed, accent)
            .slab({0, 0.08f, -1.55f}, 0.45f, {0.75f, 0.6f, -1.85f}, 0.25f, 0.05f, {-0.55f, 0.8f, 0.f});
    });
    return std::move(b).build();
}

// No tail: a broad swept wing round a flat body, with winglets.
MeshData flyingWing() {
    const Vec3 accent{0.1f, 0.85f, 0.9f};
    MeshBuilder b;
    b.paint(PaintSlot::Primary).ellipsoid({0, 0.05f, 0.1f}, {0.5f, 0.26f, 1.7f}, 16, 10);
    b.paint(PaintSlot::Fixed, kGlass).ellipsoid({0, 0.24f, 0.75f}, {0.22f, 0.14f, 0.5f}, 12, 8);
    mirrored(b, [&] {
        b.paint(PaintSlot::Secondary).slab({0, 0, 1.2f}, 3.f, {3.f, 0.12f, -0.9f}, 0.7f, 0.14f);
        // Unlike a centre fin, the winglet stands at x 3 and needs its copy on the left, so it is
        // mirrored although its up is also sideways.
        b.paint(PaintSlot::Fixed, accent).slab({3.f, 0.15f, -0.95f}, 0.65f, {3.05f, 0.7f, -1.3f}, 0.38f, 0.06f, {1, 0, 0});
        b.paint(PaintSlot::Fixed, kDark).lathe({0.55f, 0.05f, -1.3f}, {0.55f, 0.05f, -0.8f}, {{0, 0.16f}, {1, 0.14f}}, 10);
    });
    return std::move(b).build();
}
}  // namespace

// The cases must cover 1 to kAircraftMeshCount: gameMesh tries each of those numbers, and
// registerGameMeshes dereferences the result for every listed name.
std::optional<MeshData> aircraftMesh(int number) {
    switch (number) {
        case 1: return trainer();
        case 2: return jet();
        case 3: return biplane();
        case 4: return twin();
        case 5: return glider();
        case 6: return flyingWing();
        default: return std::nullopt;
    }
}

}  // namespace Skyrig
