/*
 * Turns a collider's fields and a scale into a Bullet shape owned by its record. buildShape clears
 * what the record held, picks a case by collider kind and, on success, fills in the offset,
 * trigger flag and thinnest width that placement and the trigger sweep read. Meshes and height
 * grids go through helpers that check the input first and copy it into the record, because
 * Bullet's shapes for them point at that data instead of owning it. The copies therefore have to
 * stay unchanged for as long as the shape exists.
 */
#include "platform/physics/bullet/shape_builder.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet/physics_records.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

namespace {

// Box margins are inside the box; kept well under the smallest half extent.
constexpr float kBoxMargin = 0.04f;
// Floor for a box's half extents, so a box with a zero size or scale on one axis still has some
// thickness.
constexpr float kSmallestHalfExtent = 0.001f;

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

// The lowest and highest of the heights (not empty). A chunk swap of the streamed world reads
// every sample of a large grid here, so the compares run in four independent lanes instead of
// one chain, and out of line: inlined, the compiler kept the bounds in memory across the loop.
[[gnu::noinline]] std::pair<float, float> bounds(const std::vector<float>& heights) {
    const std::size_t n = heights.size();
    float low[4], high[4];
    // Each lane starts from a real sample, so lanes that see no others, as with fewer than four
    // heights, cannot distort the result.
    for (int k = 0; k < 4; ++k) low[k] = high[k] = heights[0];
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (std::size_t k = 0; k < 4; ++k) {
            const float v = heights[i + k];
            low[k] = v < low[k] ? v : low[k];
            high[k] = v > high[k] ? v : high[k];
        }
    // The remainder goes into lane 0: with 10 heights the loop above covers 0 to 7 and this one 8
    // and 9.
    for (; i < n; ++i) {
        low[0] = heights[i] < low[0] ? heights[i] : low[0];
        high[0] = heights[i] > high[0] ? heights[i] : high[0];
    }
    return {std::min({low[0], low[1], low[2], low[3]}), std::max({high[0], high[1], high[2], high[3]})};
}

// Takes the signed scale, unlike the other shapes, so a negative component mirrors the vertices.
bool buildMesh(ColliderRecord& r, const MeshCollider& m, Vec3 scale) {
    // A mesh with no data at all is skipped without a log line; only inconsistent data is
    // reported.
    if (m.vertices.empty() && m.indices.empty()) return false;
    const int vertexCount = static_cast<int>(m.vertices.size());
    // Bullet does not check indices against the vertex count, so one out of range would read
    // outside the vertex array.
    const bool badIndex = std::any_of(m.indices.begin(), m.indices.end(),
                                      [vertexCount](int i) { return i < 0 || i >= vertexCount; });
    if (m.indices.empty() || m.indices.size() % 3 != 0 || badIndex) {
        logError(concat(describe(m, "MeshCollider"), ": ", m.indices.size(), " indices into ", vertexCount,
                        " vertices are not whole triangles of that mesh; it is left out"));
        return false;
    }
    // The scale goes into the copy: Bullet then builds its tree once, at the final size.
    r.meshVertices.reserve(m.vertices.size() * 3);
    for (Vec3 v : m.vertices)
        for (int k = 0; k < 3; ++k) r.meshVertices.push_back(v[k] * scale[k]);
    r.meshIndices = m.indices;
    // This keeps only pointers and strides into the two vectors, so both are filled before data()
    // is taken and must not grow afterwards.
    r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(r.meshIndices.size() / 3), r.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
        vertexCount, r.meshVertices.data(), static_cast<int>(3 * sizeof(float)));
    r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
    r.concave = true;
    return true;
}

bool buildHeightField(ColliderRecord& r, const HeightFieldCollider& h, Vec3 size, Vec3& local) {
    if (h.resolutionX == 0 && h.resolutionZ == 0 && h.heights.empty()) return false;
    // Widened before multiplying, so a huge grid cannot overflow int and match the height count by
    // accident.
    const long long expected = static_cast<long long>(h.resolutionX) * h.resolutionZ;
    // Two samples per side make the smallest grid with a cell in it. The negated comparison also
    // turns away a NaN cell size.
    if (h.resolutionX < 2 || h.resolutionZ < 2 || !(h.cellSize > 0.f) ||
        static_cast<long long>(h.heights.size()) != expected) {
        logError(concat(describe(h, "HeightFieldCollider"), ": a grid of ", h.resolutionX, " x ", h.resolutionZ,
                        " samples ", h.cellSize, " m apart with ", h.heights.size(),
                        " heights is not usable; it is left out"));
        return false;
    }
    // The shape reads its heights through a pointer, so it is given the record's copy and not the
    // component's own vector.
    r.heights = h.heights;
    const auto [low, high] = bounds(r.heights);
    auto field = std::make_unique<btHeightfieldTerrainShape>(h.resolutionX, h.resolutionZ, r.heights.data(), low,
                                                             high, 1, false);
    // Bullet spaces samples one unit apart, so x and z also take the cell size; heights are
    // already lengths and take the scale alone.
    field->setLocalScaling(btVector3(h.cellSize * size.x, size.y, h.cellSize * size.z));
    r.shape = std::move(field);
    // Bullet centres the grid on its bounds; ours starts at sample (0, 0).
    local += Vec3(0.5f * (h.resolutionX - 1) * h.cellSize, 0.5f * (low + high), 0.5f * (h.resolutionZ - 1) * h.cellSize);
    // Set only once the shape exists, so a failed build leaves the flag false.
    r.concave = true;
    return true;
}

}  // namespace

std::string describe(const Collider& c, const char* type) {
    return concat(type, " on \"", c.object().name(), "\"");
}

bool buildShape(ColliderRecord& r, Vec3 scale) {
    // The shape goes first because it points into the mesh array and the vectors cleared after it.
    // When the build fails, offset, trigger and thinnest keep their earlier values.
    r.shape.reset();
    r.meshArray.reset();
    r.heights.clear();
    r.meshVertices.clear();
    r.meshIndices.clear();
    r.concave = false;
    Collider& c = *r.collider;
    const Vec3 size = absolute(scale);
    Vec3 local = c.center;  // where the shape's own origin sits, before scale
    switch (c.shape()) {
        case ColliderShape::Box: {
            Vec3 half = 0.5f * absolute(static_cast<BoxCollider&>(c).size) * size;
            half = glm::max(half, Vec3(kSmallestHalfExtent));
            auto box = std::make_unique<btBoxShape>(bt(half));
            // The margin is at most half the smallest half extent: a half extent of 0.05 gives
            // 0.025 instead of 0.04.
            box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
            r.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: {
            const float radius = std::fabs(static_cast<SphereCollider&>(c).radius) * largest(size);
            // Written as a negation so that a NaN radius is refused along with zero.
            if (!(radius > 0.f)) return false;
            r.shape = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ColliderShape::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(c);
            const int axis = (cap.direction >= 0 && cap.direction <= 2) ? cap.direction : 1;
            // For a y capsule of radius 0.5 and height 2 at scale (1, 2, 3), across is 3, the
            // radius 1.5, the length 4 and the height given to Bullet 1.
            const float across = axis == 0   ? std::max(size.y, size.z)
                                 : axis == 1 ? std::max(size.x, size.z)
                                             : std::max(size.x, size.y);
            const float radius = std::fabs(cap.radius) * across;
            if (!(radius > 0.f)) return false;
            const float length = std::fabs(cap.height) * size[axis];
            const float between = std::max(0.f, length - 2.f * radius);  // Bullet's height: centre to centre
            if (axis == 0)
                r.shape = std::make_unique<btCapsuleShapeX>(radius, between);
            else if (axis == 1)
                r.shape = std::make_unique<btCapsuleShape>(radius, between);
            else
                r.shape = std::make_unique<btCapsuleShapeZ>(radius, between);
            break;
        }
        case ColliderShape::Mesh:
            if (!buildMesh(r, static_cast<MeshCollider&>(c), scale)) return false;
            break;
        case ColliderShape::HeightField:
            if (!buildHeightField(r, static_cast<HeightFieldCollider&>(c), size, local)) return false;
            break;
    }
    // The signed scale applies here: a centre at x = 1 under a scale of -2 lands at -2, though the
    // extents use 2.
    r.offset = scale * local;
    r.trigger = c.isTrigger;
    if (!r.concave) {
        // Box, sphere and capsule are at their thinnest across one of their own axes.
        btVector3 lo, hi;
        // Measured at the identity pose, since a rotated shape's bounding box would be wider than
        // the shape itself.
        r.shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        r.thinnest = std::min({extent.x(), extent.y(), extent.z()});
    } else {
        // The trigger sweep passes over concave shapes before it looks at this width.
        r.thinnest = 0;
    }
    return true;
}

}  // namespace engine
