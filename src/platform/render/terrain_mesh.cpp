#include "platform/render/terrain_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
// Heights (local units) where one cover has fully given way to the next: a canyon floor of
// grass, forest and heath up its lower slopes, scree higher up, snow on rims above some 440.
struct Band {
    float height;
    Vec3 cover;
};
const Band kBands[] = {
    {0.f, {0.8f, 0.74f, 0.55f}},     // sand
    {6.f, {0.4f, 0.58f, 0.26f}},     // grass
    {40.f, {0.26f, 0.43f, 0.2f}},    // forest
    {120.f, {0.47f, 0.47f, 0.31f}},  // heath
    {300.f, {0.55f, 0.52f, 0.48f}},  // scree
    {440.f, {0.93f, 0.94f, 0.97f}},  // snow
};

// A smooth value noise over the plane, about 0..1, with features some `cell` units across: the
// same for every copy of a grid, so chunks of one template match.
float lattice(int x, int z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}
float patches(float x, float z, float cell) {
    const float fx = std::floor(x / cell), fz = std::floor(z / cell);
    const float tx = x / cell - fx, tz = z / cell - fz;
    const float sx = tx * tx * (3.f - 2.f * tx), sz = tz * tz * (3.f - 2.f * tz);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float a = glm::mix(lattice(ix, iz), lattice(ix + 1, iz), sx);
    const float b = glm::mix(lattice(ix, iz + 1), lattice(ix + 1, iz + 1), sx);
    return glm::mix(a, b, sz);
}
}  // namespace

Vec3 terrainCover(float height) {
    Vec3 cover = kBands[0].cover;
    for (std::size_t i = 1; i < std::size(kBands); ++i) {
        const float t = clamp01((height - kBands[i - 1].height) / (kBands[i].height - kBands[i - 1].height));
        cover = glm::mix(cover, kBands[i].cover, t);
    }
    return cover;
}

float terrainOpenness(const TerrainGrid& g, int x, int z) {
    auto h = [&](int sx, int sz) { return g.heights[static_cast<std::size_t>(sz) * static_cast<std::size_t>(g.columns) + static_cast<std::size_t>(sx)]; };
    constexpr int kDirections[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    const float here = h(x, z);
    float open = 0.f;
    for (const auto& d : kDirections) {
        const float stepLength = std::hypot(static_cast<float>(d[0]) * g.spacing.x, static_cast<float>(d[1]) * g.spacing.y);
        // Every sample near by, farther ones ever more sparsely (each step a quarter longer
        // than the last): the near ground decides most of the horizon.
        float steepest = 0.f;  // rise over run of the highest horizon so far
        for (int k = 1; static_cast<float>(k) * stepLength <= kOpennessReach; k = std::max(k + 1, k * 5 / 4)) {
            const int sx = x + d[0] * k, sz = z + d[1] * k;
            if (sx < 0 || sz < 0 || sx >= g.columns || sz >= g.rows) break;
            steepest = std::max(steepest, (h(sx, sz) - here) / (static_cast<float>(k) * stepLength));
        }
        open += 1.f - steepest / std::sqrt(1.f + steepest * steepest);
    }
    return open / 8.f;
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
            // Broad patches, tens of units across, vary the cover's shade and hue a little.
            const float px = v.position.x, pz = v.position.z;
            const float tone = patches(px, pz, 37.f), hue = patches(px + 911.f, pz - 517.f, 83.f);
            v.shade = terrainCover(v.position.y) * (0.84f + 0.32f * tone) * Vec3(1.f + 0.1f * (hue - 0.5f), 1.f, 1.f - 0.12f * (hue - 0.5f));
            v.slot = static_cast<float>(PaintSlot::Primary);
            v.openness = terrainOpenness(g, x, z);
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
