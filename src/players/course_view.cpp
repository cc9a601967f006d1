#include "players/course_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "game/crossing_traffic.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/sphere_collider.h"
#include "players/inline_maths.h"

namespace Skyrig {

namespace {
using engine::Vec3;
constexpr float kNoGround = -1e9f;
// Rings further back than this (metres along +z) are passed.
constexpr float kRingBehind = 2.f;

// A ring of the game, or one of the tutorial's numbered rings "Ring1".."Ring8".
bool isRingTag(const std::string& tag) {
    if (tag == "Ring") return true;
    return tag.size() == 5 && tag.compare(0, 4, "Ring") == 0 && tag[4] >= '1' && tag[4] <= '8';
}

float largestScale(Vec3 s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }

// Cells a side of the tiles whose highest samples a grid keeps.
constexpr int kTile = 8;

// The highest sample of each kTile x kTile tile of cells (its edge samples included), row by
// row along x, added to `out`: no point of a tile's ground stands above it.
void addTileTops(const engine::HeightFieldCollider& g, std::vector<float>& out) {
    const int tilesX = (g.resolutionX - 2) / kTile + 1, tilesZ = (g.resolutionZ - 2) / kTile + 1;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(tilesX) * static_cast<std::size_t>(tilesZ),
               std::numeric_limits<float>::lowest());
    float* tops = out.data() + start;
    for (int z = 0; z < g.resolutionZ; ++z)
        for (int x = 0; x < g.resolutionX; ++x) {
            const float h = g.heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(g.resolutionX) + x];
            // A sample on a tile's edge belongs to the tiles on both sides of it.
            for (int tz = std::max(0, (z - 1) / kTile); tz <= std::min(tilesZ - 1, z / kTile); ++tz)
                for (int tx = std::max(0, (x - 1) / kTile); tx <= std::min(tilesX - 1, x / kTile); ++tx) {
                    float& top = tops[static_cast<std::size_t>(tz) * static_cast<std::size_t>(tilesX) + tx];
                    top = std::max(top, h);
                }
        }
}
}  // namespace

// topNear and heightAt are asked for every point of every look-ahead: always inlined into it.
[[gnu::always_inline]] inline float CourseView::topNear(const Grid& g, Vec3 local, float margin) const {
    const int nx = g.nx, nz = g.nz;
    const float cell = g.cell;
    const Vec3 center = g.center;
    const float top = static_cast<float>(nx - 1), side = static_cast<float>(nz - 1);
    const float x0 = engine::clamp((local.x - margin - center.x) / cell, 0.f, top);
    const float x1 = engine::clamp((local.x + margin - center.x) / cell, 0.f, top);
    const float z0 = engine::clamp((local.z - margin - center.z) / cell, 0.f, side);
    const float z1 = engine::clamp((local.z + margin - center.z) / cell, 0.f, side);
    const int tilesX = (nx - 2) / kTile + 1;
    const int tx0 = std::min(static_cast<int>(x0), nx - 2) / kTile, tx1 = std::min(static_cast<int>(x1), nx - 2) / kTile;
    const int tz0 = std::min(static_cast<int>(z0), nz - 2) / kTile, tz1 = std::min(static_cast<int>(z1), nz - 2) / kTile;
    float best = std::numeric_limits<float>::lowest();
    for (int tz = tz0; tz <= tz1; ++tz)
        for (int tx = tx0; tx <= tx1; ++tx)
            best = std::max(best, tileTops_[g.tileStart + static_cast<std::size_t>(tz) * static_cast<std::size_t>(tilesX) + tx]);
    return center.y + best;
}

[[gnu::always_inline]] inline float CourseView::Grid::heightAt(Vec3 local) const {
    const float fx = (local.x - center.x) / cell, fz = (local.z - center.z) / cell;
    if (!(fx >= 0.f && fz >= 0.f && fx <= static_cast<float>(nx - 1) && fz <= static_cast<float>(nz - 1)))
        return kNoGround;
    const int i = std::min(static_cast<int>(fx), nx - 2), j = std::min(static_cast<int>(fz), nz - 2);
    const float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
    const float* row = heights->data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(nx) + i;
    const float* next = row + nx;
    return center.y + (row[0] * (1 - u) + row[1] * u) * (1 - v) + (next[0] * (1 - u) + next[1] * u) * v;
}

void CourseView::addTileTopsOf(const engine::HeightFieldCollider& g) {
    // The same samples bit for bit give the same tops.
    auto same = [&](const KeptTops& k) {
        return k.resolutionX == g.resolutionX && k.resolutionZ == g.resolutionZ && k.heights.size() == g.heights.size() &&
               std::memcmp(k.heights.data(), g.heights.data(), g.heights.size() * sizeof(float)) == 0;
    };
    auto kept = std::find_if(keptTops_.begin(), keptTops_.end(), same);
    if (kept == keptTops_.end()) {
        // Into the storage of tops this gathering has not used, if there are any.
        kept = std::find_if(keptTops_.begin(), keptTops_.end(), [](const KeptTops& k) { return !k.used; });
        if (kept == keptTops_.end()) kept = keptTops_.emplace(keptTops_.end());
        kept->resolutionX = g.resolutionX;
        kept->resolutionZ = g.resolutionZ;
        kept->heights.assign(g.heights.begin(), g.heights.end());
        kept->tops.clear();
        addTileTops(g, kept->tops);
    }
    kept->used = true;
    tileTops_.insert(tileTops_.end(), kept->tops.begin(), kept->tops.end());
}

void CourseView::gather(const engine::SceneObject& self, Vec3 from, float reach) {
    grids_.clear();
    solids_.clear();
    rings_.clear();
    colliders_.clear();
    tileTops_.clear();
    for (KeptTops& k : keptTops_) k.used = false;
    for (const auto& op : engine::Engine::current().allObjects()) {
        const engine::SceneObject& o = *op;
        if (!o.activeInHierarchy() || o.isDestroyRequested() || &o == &self || o.isChildOf(self)) continue;
        const std::string& tag = o.tag();
        if (isRingTag(tag) || tag == "bonus") {
            const Vec3 p = o.position();
            if (p.z < from.z - kRingBehind) continue;
            const auto* sphere = o.getComponent<engine::SphereCollider>();
            const float r = sphere ? sphere->radius * largestScale(o.lossyScale()) : 5.f;
            rings_.push_back({p, r, tag == "bonus"});
            continue;
        }
        // The tutorial's "obs" traffic only ends the flight through its trigger: to the bot it is
        // as solid as anything "Finish".
        const bool obstacleTrigger = tag == "obs";
        if (tag != "Finish" && !obstacleTrigger) continue;
        const auto* mover = o.getComponent<Crossing>();
        for (const auto& c : o.components()) {
            // The collider types are final: matched by their type ids, with no cast tried.
            if (const auto* g = engine::SceneObject::componentCast<engine::HeightFieldCollider>(c.get())) {
                if (g->resolutionX < 2 || g->resolutionZ < 2 || !(g->cellSize > 0.f) ||
                    g->heights.size() != static_cast<std::size_t>(g->resolutionX) * static_cast<std::size_t>(g->resolutionZ))
                    continue;
                Grid grid{o.worldToLocalMatrix(), &g->heights, g->resolutionX, g->resolutionZ, g->cellSize, g->center};
                // The grid's extent along world z, from its corners.
                const engine::Mat4 m = o.localToWorldMatrix();
                const float w = static_cast<float>(g->resolutionX - 1) * g->cellSize;
                const float l = static_cast<float>(g->resolutionZ - 1) * g->cellSize;
                grid.minZ = std::numeric_limits<float>::max();
                grid.maxZ = std::numeric_limits<float>::lowest();
                for (Vec3 corner : {Vec3(0, 0, 0), Vec3(w, 0, 0), Vec3(0, 0, l), Vec3(w, 0, l)}) {
                    const float z = (m * engine::Vec4(g->center + corner, 1.f)).z;
                    grid.minZ = std::min(grid.minZ, z);
                    grid.maxZ = std::max(grid.maxZ, z);
                }
                if (grid.maxZ < from.z - 50.f || grid.minZ > from.z + reach) continue;
                grid.tileStart = tileTops_.size();
                addTileTopsOf(*g);
                grids_.push_back(grid);
                colliders_.push_back(g);
            } else if (const auto* b = engine::SceneObject::componentCast<engine::BoxCollider>(c.get())) {
                if (b->isTrigger && !obstacleTrigger) continue;
                Solid s;
                const engine::Mat4 m = o.localToWorldMatrix();
                s.centre = Vec3(m * engine::Vec4(b->center, 1.f));
                for (int a = 0; a < 3; ++a) {
                    const Vec3 axis = Vec3(m[a]);
                    const float len = glm::length(axis);
                    s.axes[a] = len > 0 ? axis / len : Vec3(0);
                    s.half[a] = std::abs(b->size[a]) * 0.5f * len;
                }
                s.mover = mover;
                solids_.push_back(s);
            } else if (const auto* sp = engine::SceneObject::componentCast<engine::SphereCollider>(c.get())) {
                if (sp->isTrigger && !obstacleTrigger) continue;
                Solid s;
                s.ball = true;
                s.centre = Vec3(o.localToWorldMatrix() * engine::Vec4(sp->center, 1.f));
                s.half.x = std::abs(sp->radius) * largestScale(o.lossyScale());
                s.mover = mover;
                solids_.push_back(s);
            } else if (const auto* cap = engine::SceneObject::componentCast<engine::CapsuleCollider>(c.get())) {
                if (cap->isTrigger && !obstacleTrigger) continue;
                Solid s;  // bounded by a ball
                s.ball = true;
                s.centre = Vec3(o.localToWorldMatrix() * engine::Vec4(cap->center, 1.f));
                s.half.x = (std::abs(cap->height) * 0.5f + std::abs(cap->radius)) * largestScale(o.lossyScale());
                s.mover = mover;
                solids_.push_back(s);
            }
        }
    }
    // Obstacles behind, or beyond what a plan can reach, need not be asked about.
    solids_.erase(std::remove_if(solids_.begin(), solids_.end(),
                                 [&](const Solid& s) {
                                     const float r = s.ball ? s.half.x : glm::length(s.half);
                                     return s.centre.z + r < from.z - 50.f || s.centre.z - r > from.z + reach;
                                 }),
                  solids_.end());
    for (auto& s : solids_)
        if (s.mover) s.moverNow = s.mover->elapsed();
    // Nearest first. Rings level with each other are ordered by the rest of their position, so
    // the order is the same whatever sort the standard library does (no scratch buffer either).
    std::sort(rings_.begin(), rings_.end(), [](const Ring& a, const Ring& b) {
        if (a.position.z != b.position.z) return a.position.z < b.position.z;
        if (a.position.x != b.position.x) return a.position.x < b.position.x;
        if (a.position.y != b.position.y) return a.position.y < b.position.y;
        return a.radius < b.radius;
    });
}

bool CourseView::gridBlocks(Vec3 p, float margin) const {
    for (const auto& g : grids_) {
        if (p.z < g.minZ - margin || p.z > g.maxZ + margin) continue;
        const Vec3 local = Vec3(g.toLocal * engine::Vec4(p, 1.f));
        // High over every sample near it, the point is clear of this grid (most points are).
        if (local.y - margin > topNear(g, local, margin)) continue;
        const float h = g.heightAt(local);
        if (h == kNoGround) continue;
        if (local.y - margin <= h) return true;
        // Walls are steep: near one, the ground a margin to the side may stand above the point.
        if (local.y - h < 400.f) {
            for (Vec3 d : {Vec3(margin, 0, 0), Vec3(-margin, 0, 0), Vec3(0, 0, margin), Vec3(0, 0, -margin)})
                if (local.y <= g.heightAt(local + d)) return true;
        }
    }
    return false;
}

bool CourseView::blocked(Vec3 p, float seconds, float margin) const {
    if (gridBlocks(p, margin)) return true;
    for (const auto& s : solids_) {
        Vec3 c = s.centre;
        if (s.mover) c += s.mover->positionAt(s.moverNow + seconds) - s.mover->positionAt(s.moverNow);
        const Vec3 d = p - c;
        if (s.ball) {
            const float r = s.half.x + margin;
            if (glm::dot(d, d) <= r * r) return true;
            continue;
        }
        if (std::abs(glm::dot(d, s.axes[0])) <= s.half.x + margin && std::abs(glm::dot(d, s.axes[1])) <= s.half.y + margin &&
            std::abs(glm::dot(d, s.axes[2])) <= s.half.z + margin)
            return true;
    }
    return false;
}

float CourseView::groundAt(float x, float z) const {
    float best = kNoGround;
    for (const auto& g : grids_) {
        const Vec3 local = Vec3(g.toLocal * engine::Vec4(x, 0.f, z, 1.f));
        const float h = g.heightAt(local);
        if (h != kNoGround) best = std::max(best, h - local.y);  // local.y: the world height 0 in the grid
    }
    return best;
}

float CourseView::middleAt(float z, float height, float nearX) const {
    // Walk out from nearX both ways to the first rock at this height.
    constexpr float kStep = 5.f, kReach = 400.f;
    auto open = [&](float x) { return groundAt(x, z) < height; };
    float x = nearX;
    if (!open(x)) {
        // In rock: the nearest open air either side.
        for (float d = kStep; d <= kReach; d += kStep) {
            if (open(nearX - d)) { x = nearX - d; break; }
            if (open(nearX + d)) { x = nearX + d; break; }
        }
        if (!open(x)) return nearX;
    }
    float left = x, right = x;
    while (right - x < kReach && open(right + kStep)) right += kStep;
    while (x - left < kReach && open(left - kStep)) left -= kStep;
    return 0.5f * (left + right);
}

}  // namespace Skyrig
