#include "platform/render/procedural_meshes.h"

#include <charconv>
#include <cstdint>

#include "platform/render/aircraft_meshes.h"
#include "platform/render/mesh_builder.h"

namespace engine {

namespace {
using Station = MeshBuilder::Station;

const Vec3 kDark{0.16f, 0.16f, 0.18f};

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

MeshData rocket() {
    MeshBuilder b;
    b.paint(PaintSlot::Primary).lathe({0, 0, -1.f}, {0, 0, 0.7f}, {{0, 0.14f}, {1, 0.15f}}, 14);
    b.paint(PaintSlot::Secondary).lathe({0, 0, 0.7f}, {0, 0, 1.2f}, {{0, 0.15f}, {0.6f, 0.1f}, {1, 0}}, 14);
    b.paint(PaintSlot::Fixed, kDark).lathe({0, 0, -1.15f}, {0, 0, -1.f}, {{0, 0.1f}, {1, 0.12f}}, 14);
    b.paint(PaintSlot::Secondary);
    for (Vec3 up : {Vec3(0, 1, 0), Vec3(1, 0, 0)}) {
        // Four fins: one pair lying in each plane through the axis.
        Vec3 out = up.y > 0.f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        for (float side : {1.f, -1.f}) {
            Vec3 root = out * (0.12f * side) + Vec3(0, 0, -0.45f);
            Vec3 tip = out * (0.45f * side) + Vec3(0, 0, -0.8f);
            b.slab(root, 0.55f, tip, 0.3f, 0.04f, up);
        }
    }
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

MeshData airship() {
    MeshBuilder b;
    b.paint(PaintSlot::Primary).ellipsoid(Vec3(0), {1.2f, 1.2f, 4.f}, 20, 12);
    b.paint(PaintSlot::Fixed, kDark).box({0, -1.35f, 0.5f}, {0.6f, 0.4f, 1.6f});
    b.paint(PaintSlot::Secondary);
    b.slab({0, 0.6f, -2.6f}, 1.1f, {0, 1.9f, -3.3f}, 0.6f, 0.08f, {1, 0, 0});
    b.slab({0, -0.6f, -2.6f}, 1.1f, {0, -1.9f, -3.3f}, 0.6f, 0.08f, {1, 0, 0});
    b.slab({0.6f, 0, -2.6f}, 1.1f, {1.9f, 0, -3.3f}, 0.6f, 0.08f);
    b.slab({-0.6f, 0, -2.6f}, 1.1f, {-1.9f, 0, -3.3f}, 0.6f, 0.08f);
    return std::move(b).build();
}

MeshData balloon() {
    MeshBuilder b;
    // The skirt in the secondary colour, the envelope above it in the primary one.
    b.paint(PaintSlot::Secondary).lathe({0, 0.6f, 0}, {0, 1.55f, 0}, {{0, 0.25f}, {1, 1.2f}}, 16);
    b.paint(PaintSlot::Primary)
        .lathe({0, 1.55f, 0}, {0, 4.4f, 0}, {{0, 1.2f}, {0.35f, 1.7f}, {0.7f, 1.5f}, {0.9f, 0.8f}, {1, 0}}, 16);
    b.paint(PaintSlot::Fixed, {0.45f, 0.3f, 0.18f}).box({0, 0, 0}, {0.6f, 0.5f, 0.6f});
    for (float x : {-0.26f, 0.26f})
        for (float z : {-0.26f, 0.26f})
            b.paint(PaintSlot::Fixed, kDark).box({x, 0.45f, z}, {0.03f, 0.45f, 0.03f});
    return std::move(b).build();
}

MeshData airliner() {
    MeshBuilder b;
    b.paint(PaintSlot::Primary)
        .lathe({0, 0, -4.5f}, {0, 0, 4.5f}, {{0, 0.15f}, {0.15f, 0.55f}, {0.85f, 0.6f}, {0.97f, 0.4f}, {1, 0.1f}}, 16);
    std::size_t first = b.vertexCount();
    b.paint(PaintSlot::Secondary).slab({0, -0.3f, 1.2f}, 2.2f, {4.8f, 0, -1.0f}, 0.8f, 0.15f);
    b.paint(PaintSlot::Fixed, kDark).lathe({1.8f, -0.65f, -0.4f}, {1.8f, -0.65f, 1.1f}, {{0, 0.3f}, {1, 0.35f}}, 12);
    b.paint(PaintSlot::Secondary).slab({0, 0.1f, -3.6f}, 1.f, {1.7f, 0.2f, -4.3f}, 0.5f, 0.08f);
    b.mirrorX(first);
    b.paint(PaintSlot::Secondary).slab({0, 0.5f, -3.2f}, 1.3f, {0, 2.3f, -4.4f}, 0.6f, 0.1f, {1, 0, 0});
    return std::move(b).build();
}
}  // namespace

std::optional<MeshData> proceduralMesh(std::string_view name) {
    constexpr std::string_view kAircraft = "aircraft";
    if (name.substr(0, kAircraft.size()) == kAircraft) {
        std::string_view digits = name.substr(kAircraft.size());
        int number = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return aircraftMesh(number);
    }
    if (name == "ring") return ring();
    if (name == "box") return box();
    if (name == "sphere") return sphere();
    if (name == "rocket") return rocket();
    if (name == "ocean") return ocean();
    if (name == "traffic") return airship();
    if (name == "balloon") return balloon();
    if (name == "airliner") return airliner();
    return std::nullopt;
}

const std::vector<std::string>& proceduralMeshNames() {
    static const std::vector<std::string> names = {"aircraft1", "aircraft2", "aircraft3", "aircraft4", "aircraft5",
                                                   "aircraft6", "ring",      "box",       "sphere",    "rocket",
                                                   "ocean",     "traffic",   "balloon",   "airliner"};
    return names;
}

}  // namespace engine
