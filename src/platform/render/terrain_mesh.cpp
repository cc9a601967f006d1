#include "platform/render/terrain_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Heights (local units) where one ground colour has fully given way to the next.
struct Band {
    float height;
    Vec3 shade;
};
const Band kBands[] = {
    {0.f, {0.86f, 0.8f, 0.58f}},   // sand
    {3.f, {0.42f, 0.62f, 0.27f}},  // grass
    {20.f, {0.24f, 0.46f, 0.2f}},  // forest
    {38.f, {0.5f, 0.46f, 0.42f}},  // rock
    {55.f, {0.95f, 0.95f, 0.97f}}, // snow
};
const Vec3 kRock{0.5f, 0.46f, 0.42f};
// Slopes steeper than this (1 - normal.y) are bare rock; gentler ones blend in from half of it.
constexpr float kCliff = 0.45f;
}  // namespace

Vec3 terrainShade(float height, float steepness) {
    Vec3 shade = kBands[0].shade;
    for (std::size_t i = 1; i < std::size(kBands); ++i) {
        float t = clamp01((height - kBands[i - 1].height) / (kBands[i].height - kBands[i - 1].height));
        shade = glm::mix(shade, kBands[i].shade, t);
    }
    float rock = clamp01((steepness - kCliff * 0.5f) / (kCliff * 0.5f));
    return glm::mix(shade, kRock, rock);
}

MeshData terrainMesh(const TerrainGrid& g) {
    MeshData mesh;
    if (g.columns < 2 || g.rows < 2 || g.heights.size() != static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows))
        return mesh;
    auto h = [&](int x, int z) {
        x = std::clamp(x, 0, g.columns - 1);
        z = std::clamp(z, 0, g.rows - 1);
        return g.heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(g.columns) + static_cast<std::size_t>(x)];
    };
    mesh.vertices.reserve(g.heights.size());
    for (int z = 0; z < g.rows; ++z) {
        for (int x = 0; x < g.columns; ++x) {
            // Central differences; at the edges one-sided, over the one step there is.
            float dx = (h(x + 1, z) - h(x - 1, z)) / (g.spacing.x * static_cast<float>(std::min(x + 1, g.columns - 1) - std::max(x - 1, 0)));
            float dz = (h(x, z + 1) - h(x, z - 1)) / (g.spacing.y * static_cast<float>(std::min(z + 1, g.rows - 1) - std::max(z - 1, 0)));
            MeshVertex v;
            v.position = g.origin + Vec3(static_cast<float>(x) * g.spacing.x, h(x, z), static_cast<float>(z) * g.spacing.y);
            v.normal = glm::normalize(Vec3(-dx, 1.f, -dz));
            v.shade = terrainShade(v.position.y, 1.f - v.normal.y);
            v.slot = static_cast<float>(PaintSlot::Primary);
            mesh.vertices.push_back(v);
        }
    }
    auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * g.columns + x); };
    mesh.indices.reserve(static_cast<std::size_t>(g.columns - 1) * static_cast<std::size_t>(g.rows - 1) * 6);
    for (int z = 0; z + 1 < g.rows; ++z) {
        for (int x = 0; x + 1 < g.columns; ++x) {
            // Front faces up: cross(c - a, b - a) points along +y for a at (x, z), b at
            // (x + 1, z), c at (x + 1, z + 1), and likewise for a, c, d.
            std::uint32_t a = at(x, z), b = at(x + 1, z), c = at(x + 1, z + 1), d = at(x, z + 1);
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    return mesh;
}

}  // namespace engine
