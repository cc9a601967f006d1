#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vec4 toVec4(Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

bool DrawList::sphereVisible(const Mat4& m, Vec3 c, float radius) {
    // The six clip planes read off the matrix's rows (OpenGL depth -w..w).
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (const Vec4& p : planes) {
        float len = glm::length(Vec3(p));
        if (glm::dot(Vec3(p), c) + p.w < -radius * len) return false;
    }
    return true;
}

void DrawList::begin(const Mat4& viewProjection, Vec3 eye, float maxDistance) {
    viewProjection_ = viewProjection;
    eye_ = eye;
    maxDistance_ = maxDistance;
    entries_.clear();
    instances_.clear();
    groups_.clear();
    culled_ = 0;
}

bool DrawList::add(std::uint32_t mesh, const Mat4& model, float meshRadius, Color color, Color secondaryColor) {
    Vec3 centre(model[3]);
    float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    float radius = meshRadius * scale;
    if (distance(centre, eye_) - radius > maxDistance_ || !sphereVisible(viewProjection_, centre, radius)) {
        ++culled_;
        return false;
    }
    bool mirrored = glm::determinant(glm::mat3(model)) < 0.f;
    entries_.push_back({mesh, mirrored, {model, toVec4(color), toVec4(secondaryColor)}});
    return true;
}

void DrawList::finish() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.mirrored < b.mirrored;
    });
    instances_.reserve(entries_.size());
    for (const Entry& e : entries_) {
        if (groups_.empty() || groups_.back().mesh != e.mesh || groups_.back().mirrored != e.mirrored)
            groups_.push_back({e.mesh, e.mirrored, instances_.size(), 0});
        instances_.push_back(e.instance);
        ++groups_.back().count;
    }
}

}  // namespace engine
