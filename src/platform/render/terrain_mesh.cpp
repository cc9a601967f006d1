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

namespace {
bool validGrid(const TerrainGrid& g) {
    return g.columns >= 2 && g.rows >= 2 && g.heights.size() == static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows);
}

// One vertex per sample, row by row, with its normal and shade.
void addSamples(const TerrainGrid& g, MeshData& mesh) {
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
}
bool halves(const TerrainGrid& g) { return validGrid(g) && g.columns >= 3 && g.rows >= 3 && g.columns % 2 != 0 && g.rows % 2 != 0; }
}  // namespace

MeshData terrainMesh(const TerrainGrid& g) {
    MeshData mesh;
    if (!validGrid(g)) return mesh;
    addSamples(g, mesh);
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

MeshData coarseTerrainMesh(const TerrainGrid& g) {
    MeshData mesh;
    if (!halves(g)) return mesh;
    addSamples(g, mesh);
    auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * g.columns + x); };
    const int lastX = g.columns - 1, lastZ = g.rows - 1;
    for (int z = 0; z < lastZ; z += 2) {
        for (int x = 0; x < lastX; x += 2) {
            const bool south = z == 0, east = x + 2 == lastX, north = z + 2 == lastZ, west = x == 0;
            if (!south && !east && !north && !west) {
                // Inside: the 2 x 2 cells as one, wound as in terrainMesh.
                std::uint32_t a = at(x, z), b = at(x + 2, z), c = at(x + 2, z + 2), d = at(x, z + 2);
                mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
                continue;
            }
            // On the chunk's edge: the outline keeps every sample of the edge and is fanned
            // from the middle sample, going round the same way (+x, then +z).
            std::uint32_t outline[8];
            int n = 0;
            outline[n++] = at(x, z);
            if (south) outline[n++] = at(x + 1, z);
            outline[n++] = at(x + 2, z);
            if (east) outline[n++] = at(x + 2, z + 1);
            outline[n++] = at(x + 2, z + 2);
            if (north) outline[n++] = at(x + 1, z + 2);
            outline[n++] = at(x, z + 2);
            if (west) outline[n++] = at(x, z + 1);
            const std::uint32_t middle = at(x + 1, z + 1);
            for (int i = 0; i < n; ++i) mesh.indices.insert(mesh.indices.end(), {middle, outline[i], outline[(i + 1) % n]});
        }
    }
    return mesh;
}

float coarseTerrainError(const TerrainGrid& g) {
    if (!halves(g)) return 0.f;
    auto h = [&](int x, int z) { return g.heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(g.columns) + static_cast<std::size_t>(x)]; };
    const int lastX = g.columns - 1, lastZ = g.rows - 1;
    // Whether the cell (2 x 2 cells of the grid) around the middle sample (x, z) touches an
    // edge of the grid: those are fanned from their middle, which they keep.
    auto edgeCell = [&](int x, int z) { return x == 1 || x + 1 == lastX || z == 1 || z + 1 == lastZ; };
    float error = 0.f;
    for (int z = 0; z <= lastZ; ++z) {
        for (int x = 0; x <= lastX; ++x) {
            const bool oddX = x % 2 != 0, oddZ = z % 2 != 0;
            float surface = h(x, z);  // kept samples lie on it
            if (oddX && oddZ) {
                // A cell's middle: kept in an edge cell, on the a-c diagonal inside.
                if (!edgeCell(x, z)) surface = 0.5f * (h(x - 1, z - 1) + h(x + 1, z + 1));
            } else if (oddX) {
                // Half-way along an x edge: kept on the grid's south and north edges.
                if (z != 0 && z != lastZ) surface = 0.5f * (h(x - 1, z) + h(x + 1, z));
            } else if (oddZ) {
                if (x != 0 && x != lastX) surface = 0.5f * (h(x, z - 1) + h(x, z + 1));
            }
            error = std::max(error, std::abs(h(x, z) - surface));
        }
    }
    return error;
}

}  // namespace engine
