/*
 * Turns a frame's objects into one sorted instance array and a list of runs over it. begin()
 * clears the last frame and stores the view; add() and addInParts() test an object through
 * visible() and append what is kept through push(). finish() then sorts the entries and fills
 * instances_ and groups_, which are empty until it runs. It appends without clearing, so it runs
 * once for each begin().
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {
Vec4 toVec4(Color c) { return {c.r, c.g, c.b, c.a}; }

// A ten-thousandth of the distance: well above a float's rounding of the distances the shader
// sums, well below anything the fog's start is set to.
constexpr float kFogFreeMargin = 1e-4f;

// Tuples compare from the left and false sorts before true, so opaque comes before translucent
// and, within each, fog-free before fogged (hence the negation).
auto groupKey(const DrawGroup& g) {
    return std::tuple(g.translucent, !g.fogFree, g.mesh, g.part.buffer, g.part.first, g.mirrored);
}
}  // namespace

bool DrawList::sphereVisible(const Mat4& m, Vec3 c, float radius) {
    // The six clip planes read off the matrix's rows (OpenGL depth -w..w).
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (const Vec4& p : planes) {
        float len = glm::length(Vec3(p));
        // The planes are not normalised, so the radius is scaled by the normal's length instead:
        // with length 2 and radius 3 the sphere is out below -6. One outside near a corner but
        // behind no single plane still passes.
        if (glm::dot(Vec3(p), c) + p.w < -radius * len) return false;
    }
    return true;
}

void DrawList::begin(const Mat4& viewProjection, Vec3 eye, float fogStart, float fogEnd) {
    viewProjection_ = viewProjection;
    eye_ = eye;
    fogFree_ = fogStart * (1.f - kFogFreeMargin);
    fogEnd_ = fogEnd;
    entries_.clear();
    instances_.clear();
    groups_.clear();
    culled_ = 0;
    kept_ = 0;
}

bool DrawList::visible(const Mat4& model, float meshRadius, float& farthest) {
    const Vec3 centre(model[3]);
    // The longest axis sets the scale, so the sphere still holds an unevenly scaled mesh: radius 2
    // under scale (1, 3, 2) gives 6.
    const float radius = meshRadius * std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const float d = distance(centre, eye_);
    farthest = d + radius;
    if (d - radius > fogEnd_ || !sphereVisible(viewProjection_, centre, radius)) {
        ++culled_;
        return false;
    }
    ++kept_;
    return true;
}

void DrawList::push(std::uint32_t mesh, const Mat4& model, bool fogFree, IndexRange part, Color color,
                    Color secondaryColor) {
    // An odd number of flipped axes turns the winding, an even number cancels out: scale (-1, 1,
    // 1) has determinant -1, (-1, -1, 1) has 1.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.f;
    entries_.push_back({mesh, mirrored, fogFree, part, {model, toVec4(color), toVec4(secondaryColor)}, color.a < 1.f});
}

bool DrawList::add(std::uint32_t mesh, const Mat4& model, float meshRadius, Color color, Color secondaryColor) {
    float farthest = 0.f;
    if (!visible(model, meshRadius, farthest)) return false;
    push(mesh, model, farthest <= fogFree_, {}, color, secondaryColor);
    return true;
}

bool DrawList::addInParts(std::uint32_t mesh, const Mat4& model, float meshRadius, Color color, Color secondaryColor,
                          IndexRange fogFree, IndexRange fogged) {
    float farthest = 0.f;
    if (!visible(model, meshRadius, farthest)) return false;
    // An object wholly on one side of the fog's start is the whole mesh: drawn from the mesh's
    // own indices, with the other objects of its kind.
    if (fogged.count == 0) {
        push(mesh, model, true, {}, color, secondaryColor);
    } else if (fogFree.count == 0) {
        push(mesh, model, false, {}, color, secondaryColor);
    } else {
        push(mesh, model, true, fogFree, color, secondaryColor);
        push(mesh, model, false, fogged, color, secondaryColor);
    }
    return true;
}

void DrawList::finish() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return groupKey({a.mesh, a.mirrored, a.fogFree, a.part, 0, 0, a.translucent}) <
               groupKey({b.mesh, b.mirrored, b.fogFree, b.part, 0, 0, b.translucent});
    });
    instances_.reserve(entries_.size());
    for (const Entry& e : entries_) {
        const DrawGroup g{e.mesh, e.mirrored, e.fogFree, e.part, instances_.size(), 0, e.translucent};
        // Sorting put equal keys side by side, so comparing with the last group is enough. Meshes
        // 5, 5, 7, otherwise alike, give one group with first 0, count 2 and one with first 2,
        // count 1.
        if (groups_.empty() || groupKey(groups_.back()) != groupKey(g)) groups_.push_back(g);
        instances_.push_back(e.instance);
        ++groups_.back().count;
    }
}

}  // namespace engine
