#include "platform/render/procedural_meshes.h"

#include <cstdint>

#include "platform/render/mesh_builder.h"
#include "platform/render/terrain_mesh.h"

namespace engine {

namespace {
// The ring's tube is 0.12 of its radius. Its simpler forms halve the segments where the
// chords' sag (radius * (1 - cos(pi / segments))) stays under about half a pixel.
constexpr float kRingTube = 0.12f;
MeshData ring(int majorSegments = 48, int minorSegments = 12) {
    MeshBuilder b;
    b.paint(PaintSlot::Primary).torus(1.f, kRingTube, majorSegments, minorSegments);
    return std::move(b).build();
}

MeshData box() {
    MeshBuilder b;
    b.box(Vec3(0), Vec3(1));
    return std::move(b).build();
}

// Its top is rock as well as its sides: the ground shader takes a gentle face's colour from
// the vertices.
MeshData rock() {
    MeshBuilder b;
    b.paint(PaintSlot::Primary, kBareRock).box(Vec3(0), Vec3(1));
    return std::move(b).build();
}

MeshData sphere(int slices = 24, int stacks = 16) {
    MeshBuilder b;
    b.ellipsoid(Vec3(0), Vec3(0.5f), slices, stacks);
    return std::move(b).build();
}

// Hash of a grid corner, 0..1: a fixed speckle on the water that never changes between runs.
float speckle(int x, int z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffffu) / 65535.f;
}

MeshData ocean() {
    MeshBuilder b;
    b.paint(PaintSlot::Primary).grid({1.f, 1.f}, 16, [](int x, int z) { return Vec3(0.9f + 0.1f * speckle(x, z)); });
    return std::move(b).build();
}

}  // namespace

std::optional<MeshData> proceduralMesh(std::string_view name) {
    if (name == "ring") return ring();
    if (name == "box") return box();
    if (name == "rock") return rock();
    if (name == "sphere") return sphere();
    if (name == "ocean") return ocean();
    return std::nullopt;
}

std::vector<ProceduralDetail> proceduralDetailLevels(std::string_view name) {
    // 24 x 8 sags 0.0086 of the radius round the ring and 0.076 of the tube: under half a
    // pixel up to 48 pixels; 12 x 6 sags 0.034 and 0.13: under 0.6 pixel up to 16.
    if (name == "ring") return {{48.f, [] { return ring(24, 8); }}, {16.f, [] { return ring(12, 6); }}};
    // A chord over an angle a sags r * (1 - cos(a / 2)): 16 x 10 sags 0.019 of the radius,
    // under half a pixel up to 26 pixels; 12 x 8 sags 0.034, up to 14.
    if (name == "sphere") return {{24.f, [] { return sphere(16, 10); }}, {14.f, [] { return sphere(12, 8); }}};
    return {};
}

MeshSurface proceduralSurface(std::string_view name) {
    if (name == "rock") return {MeshSurface::Kind::Ground};
    if (name == "ring") return {MeshSurface::Kind::Beacon, kRingTube};
    return {};
}

const std::vector<std::string>& proceduralMeshNames() {
    static const std::vector<std::string> names = {"ring", "box", "rock", "sphere", "ocean"};
    return names;
}

}  // namespace engine
