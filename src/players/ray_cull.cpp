#include "players/ray_cull.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/sphere_collider.h"

namespace Skyrig {

namespace {

using engine::Vec3;

// Slack for the physics' collision margins and rounding: a near miss still counts as a hit.
constexpr float kMarginMetres = 0.5f;

// How far the object's placement can stretch a length at most (the Frobenius norm of its
// linear part bounds its largest stretch, whatever the rotations and scales above it).
float largestStretch(const engine::Mat4& m) {
    return std::sqrt(glm::dot(Vec3(m[0]), Vec3(m[0])) + glm::dot(Vec3(m[1]), Vec3(m[1])) +
                     glm::dot(Vec3(m[2]), Vec3(m[2])));
}

bool segmentNearPoint(Vec3 a, Vec3 b, Vec3 centre, float radius) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.f ? std::clamp(glm::dot(centre - a, ab) / len2, 0.f, 1.f) : 0.f;
    const Vec3 d = a + ab * t - centre;
    return glm::dot(d, d) <= radius * radius;
}

// A shape within `localRadius` (before the object's placement) of its centre.
bool mayHitBall(const engine::Collider& c, const engine::Mat4& m, float stretch, float localRadius, Vec3 a, Vec3 b) {
    const Vec3 centre = Vec3(m * engine::Vec4(c.center, 1.f));
    return segmentNearPoint(a, b, centre, localRadius * stretch + kMarginMetres);
}

// The grid's triangles lie between the heights of their corner samples, so a piece of the ray
// above the highest sample under it (in the grid's own axes) misses the grid there.
bool mayHitGrid(const engine::HeightFieldCollider& g, const engine::Mat4& inv, float invStretch, Vec3 worldA,
                Vec3 worldB) {
    const int nx = g.resolutionX, nz = g.resolutionZ;
    if (nx < 2 || nz < 2 || !(g.cellSize > 0.f) ||
        g.heights.size() != static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz))
        return true;
    // In the grid's units: sample (i, j) at (i, height, j), relative to its first sample.
    const Vec3 a = (Vec3(inv * engine::Vec4(worldA, 1.f)) - g.center) / Vec3(g.cellSize, 1.f, g.cellSize);
    const Vec3 b = (Vec3(inv * engine::Vec4(worldB, 1.f)) - g.center) / Vec3(g.cellSize, 1.f, g.cellSize);
    if (!std::isfinite(a.x + a.y + a.z + b.x + b.y + b.z)) return true;
    // The slack in the grid's units: a world length grows by at most the inverse's stretch.
    const float margin = kMarginMetres * invStretch;
    const int extra = static_cast<int>(std::ceil(margin / g.cellSize));
    // The samples of every cell a stretch of the ray crosses, and the slack on each side; false
    // when the stretch is wholly above or wholly below them (it then crosses no triangle) or
    // beside the grid.
    auto mayCross = [&](Vec3 p, Vec3 q) {
        const int i0 = std::max(0, static_cast<int>(std::floor(std::min(p.x, q.x))) - extra);
        const int i1 = std::min(nx - 1, static_cast<int>(std::ceil(std::max(p.x, q.x))) + extra);
        const int j0 = std::max(0, static_cast<int>(std::floor(std::min(p.z, q.z))) - extra);
        const int j1 = std::min(nz - 1, static_cast<int>(std::ceil(std::max(p.z, q.z))) + extra);
        if (i0 > i1 || j0 > j1) return false;
        const float lowest = std::min(p.y, q.y) - margin;
        const float highest = std::max(p.y, q.y) + margin;
        bool someUp = false, someDown = false;  // samples up to the piece's bottom, down to its top
        for (int j = j0; j <= j1; ++j) {
            const float* row = g.heights.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(nx);
            for (int i = i0; i <= i1; ++i) {
                someUp |= row[i] >= lowest;
                someDown |= row[i] <= highest;
            }
            if (someUp && someDown) return true;
        }
        return false;
    };
    // The whole ray first, which most often settles it; then a cell's length at a time.
    if (!mayCross(a, b)) return false;
    const float across = std::max(std::abs(b.x - a.x), std::abs(b.z - a.z));
    const int pieces = std::clamp(static_cast<int>(std::ceil(across)), 1, 256);
    if (pieces == 1) return true;
    for (int k = 0; k < pieces; ++k) {
        const Vec3 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(pieces));
        const Vec3 q = a + (b - a) * (static_cast<float>(k + 1) / static_cast<float>(pieces));
        if (mayCross(p, q)) return true;
    }
    return false;
}

}  // namespace

RayCull::RayCull(const engine::Collider& collider)
    : collider_(&collider), toWorld_(collider.object().localToWorldMatrix()), toLocal_(glm::inverse(toWorld_)),
      stretch_(largestStretch(toWorld_)), localStretch_(largestStretch(toLocal_)) {}

bool RayCull::mayHit(Vec3 origin, Vec3 direction, float reach) const {
    const engine::Collider& c = *collider_;
    const Vec3 end = origin + direction * reach;
    switch (c.shape()) {
        case engine::ColliderShape::Box: {
            const auto& box = static_cast<const engine::BoxCollider&>(c);
            return mayHitBall(c, toWorld_, stretch_, glm::length(box.size) * 0.5f, origin, end);
        }
        case engine::ColliderShape::Sphere:
            return mayHitBall(c, toWorld_, stretch_, std::abs(static_cast<const engine::SphereCollider&>(c).radius),
                              origin, end);
        case engine::ColliderShape::Capsule: {
            const auto& cap = static_cast<const engine::CapsuleCollider&>(c);
            return mayHitBall(c, toWorld_, stretch_, std::abs(cap.height) * 0.5f + std::abs(cap.radius), origin, end);
        }
        case engine::ColliderShape::HeightField:
            return mayHitGrid(static_cast<const engine::HeightFieldCollider&>(c), toLocal_, localStretch_, origin, end);
        case engine::ColliderShape::Mesh:
            break;
    }
    return true;
}

bool rayMayHit(const engine::Collider& collider, Vec3 origin, Vec3 direction, float reach) {
    return RayCull(collider).mayHit(origin, direction, reach);
}

}  // namespace Skyrig
