#include "platform/render/procedural_meshes.h"

#include <cstdint>

#include "platform/render/mesh_builder.h"

namespace engine {

namespace {
MeshData ring() {
    MeshBuilder b;
    b.paint(PaintSlot::Primary).torus(1.f, 0.12f, 48, 12);
    return std::move(b).build();
}

MeshData box() {
    MeshBuilder b;
    b.box(Vec3(0), Vec3(1));
    return std::move(b).build();
}

MeshData sphere() {
    MeshBuilder b;
    b.ellipsoid(Vec3(0), Vec3(0.5f), 24, 16);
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
    if (name == "sphere") return sphere();
    if (name == "ocean") return ocean();
    return std::nullopt;
}

const std::vector<std::string>& proceduralMeshNames() {
    static const std::vector<std::string> names = {"ring", "box", "sphere", "ocean"};
    return names;
}

}  // namespace engine
