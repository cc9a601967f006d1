// The procedural meshes: every named mesh is a sound triangle list (indices in range, unit
// normals, fronts facing out, closed solids enclosing a positive volume), the six aircraft
// differ from each other in outline and in their accent colour, and names that are not
// meshes give nothing.
#include "platform/render/procedural_meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/render/aircraft_meshes.h"

namespace {
using engine::MeshData;
using engine::Vec3;

// Flat meshes seen from one side only; every other mesh is a closed solid.
bool isOpenSurface(const std::string& name) { return name == "ocean"; }

// Six times the volume enclosed, with the faces' fronts outward (cross(c - a, b - a) points
// out): positive for a closed solid wound the right way round.
double signedVolume6(const MeshData& m) {
    double v = 0;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        Vec3 a = m.vertices[m.indices[t * 3]].position, b = m.vertices[m.indices[t * 3 + 1]].position,
             c = m.vertices[m.indices[t * 3 + 2]].position;
        v += glm::dot(a, glm::cross(c, b));
    }
    return v;
}

TEST(ProceduralMeshes, EveryNamedMeshIsASoundSurfaceFacingOutwards) {
    for (const std::string& name : engine::proceduralMeshNames()) {
        SCOPED_TRACE(name);
        std::optional<MeshData> mesh = engine::proceduralMesh(name);
        ASSERT_TRUE(mesh);
        ASSERT_GT(mesh->triangleCount(), 0u);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
        for (const auto& v : mesh->vertices) {
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
            ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
            ASSERT_TRUE(v.slot == 0.f || v.slot == 1.f || v.slot == 2.f);
        }
        // Each triangle's front agrees with the normals its corners carry, so lighting and
        // back-face culling see the same side.
        std::size_t against = 0;
        for (std::size_t t = 0; t < mesh->triangleCount(); ++t) {
            const auto& a = mesh->vertices[mesh->indices[t * 3]];
            const auto& b = mesh->vertices[mesh->indices[t * 3 + 1]];
            const auto& c = mesh->vertices[mesh->indices[t * 3 + 2]];
            Vec3 front = glm::cross(c.position - a.position, b.position - a.position);
            if (glm::dot(front, a.normal + b.normal + c.normal) <= 0.f) ++against;
        }
        EXPECT_EQ(against, 0u) << "triangles whose front faces away from their normals";
        if (!isOpenSurface(name)) {
            EXPECT_GT(signedVolume6(*mesh), 0.0) << "the solid is wound inside out";
        }
    }
}

TEST(ProceduralMeshes, ShapesHaveTheirDocumentedSizeAndAxes) {
    struct SizeCase {
        const char* name;
        Vec3 min, max;
        float tolerance;
    };
    const SizeCase cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-5f},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-3f},
        {"ocean", {-0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}, 1e-5f},
        // Radius 1 round z, a tube 0.12 thick: the aircraft flies through along z.
        {"ring", {-1.12f, -1.12f, -0.12f}, {1.12f, 1.12f, 0.12f}, 1e-3f},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<MeshData> mesh = engine::proceduralMesh(c.name);
        ASSERT_TRUE(mesh);
        Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.min[k], c.tolerance);
            EXPECT_NEAR(hi[k], c.max[k], c.tolerance);
        }
    }
    // Long things point their nose along +z: longer along z than across.
    for (const char* name : {"aircraft1", "aircraft2", "aircraft3", "aircraft4", "aircraft5", "rocket", "traffic", "airliner"}) {
        SCOPED_TRACE(name);
        std::optional<MeshData> mesh = engine::proceduralMesh(name);
        ASSERT_TRUE(mesh);
        Vec3 size = mesh->boundsMax() - mesh->boundsMin();
        EXPECT_GT(size.z, size.y);
        EXPECT_GT(mesh->boundsMax().z, 0.f);
        EXPECT_LT(mesh->boundsMin().z, 0.f);
    }
}

// Which cells of a 24 x 24 grid over the plan view (x across, z along, both -4..4) the mesh's
// triangles cover, sampled at the cells' centres.
std::vector<bool> planView(const MeshData& m) {
    constexpr int kCells = 24;
    constexpr float kHalf = 4.f;
    std::vector<bool> cells(kCells * kCells, false);
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        engine::Vec2 p[3];
        for (int k = 0; k < 3; ++k) {
            Vec3 v = m.vertices[m.indices[t * 3 + static_cast<std::size_t>(k)]].position;
            p[k] = {v.x, v.z};
        }
        for (int iz = 0; iz < kCells; ++iz) {
            for (int ix = 0; ix < kCells; ++ix) {
                engine::Vec2 q{(static_cast<float>(ix) + 0.5f) / kCells * 2 * kHalf - kHalf,
                               (static_cast<float>(iz) + 0.5f) / kCells * 2 * kHalf - kHalf};
                auto side = [&](engine::Vec2 a, engine::Vec2 b) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
                float d0 = side(p[0], p[1]), d1 = side(p[1], p[2]), d2 = side(p[2], p[0]);
                bool neg = d0 < 0 || d1 < 0 || d2 < 0, pos = d0 > 0 || d1 > 0 || d2 > 0;
                if (!(neg && pos)) cells[static_cast<std::size_t>(iz * kCells + ix)] = true;
            }
        }
    }
    return cells;
}

TEST(ProceduralMeshes, TheSixAircraftDifferInOutlineAndAccent) {
    std::vector<std::vector<bool>> outlines;
    std::vector<std::set<std::vector<float>>> accents;
    for (int n = 1; n <= engine::kAircraftMeshCount; ++n) {
        std::optional<MeshData> mesh = engine::aircraftMesh(n);
        ASSERT_TRUE(mesh) << n;
        outlines.push_back(planView(*mesh));
        std::set<std::vector<float>> fixed;
        bool primary = false, secondary = false;
        for (const auto& v : mesh->vertices) {
            if (v.slot == 2.f) fixed.insert({v.shade.x, v.shade.y, v.shade.z});
            primary = primary || v.slot == 0.f;
            secondary = secondary || v.slot == 1.f;
        }
        EXPECT_TRUE(primary && secondary) << "aircraft" << n << " takes both of the renderer's colours";
        accents.push_back(fixed);
    }
    for (int a = 0; a < engine::kAircraftMeshCount; ++a) {
        for (int b = a + 1; b < engine::kAircraftMeshCount; ++b) {
            int differing = 0;
            for (std::size_t i = 0; i < outlines[a].size(); ++i) differing += outlines[a][i] != outlines[b][i];
            // At least 5% of the plan view differs: told apart at a glance from above.
            EXPECT_GT(differing, static_cast<int>(outlines[a].size() / 20)) << "aircraft" << a + 1 << " and aircraft" << b + 1;
            EXPECT_NE(accents[a], accents[b]) << "aircraft" << a + 1 << " and aircraft" << b + 1 << " share their fixed colours";
        }
    }
}

TEST(ProceduralMeshes, NamesThatAreNoMeshGiveNothing) {
    for (const char* name : {"", "aircraft0", "aircraft7", "aircraft", "aircraft1x", "aircraft-1", "Box", "heightfield", "rings"})
        EXPECT_FALSE(engine::proceduralMesh(name)) << name;
}

}  // namespace
