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

// The highest corner sample of each cell of a grid of nx x nz samples, row by row along x.
void cellTopsOf(const std::vector<float>& heights, int nx, int nz, std::vector<float>& out) {
    out.resize(static_cast<std::size_t>(nx - 1) * static_cast<std::size_t>(nz - 1));
    for (int j = 0; j + 1 < nz; ++j) {
        const float* row = heights.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(nx);
        const float* next = row + nx;
        float* top = out.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(nx - 1);
        for (int i = 0; i + 1 < nx; ++i) top[i] = std::max({row[i], row[i + 1], next[i], next[i + 1]});
    }
}

// The highest of `tops` (cx x cz cells) within k cells of each cell either way: along x, then
// along z.
// `across` holds the first pass (its room is kept from one call to the next).
void spreadOf(const std::vector<float>& tops, int cx, int cz, int k, std::vector<float>& out,
              std::vector<float>& across) {
    across.resize(tops.size());
    for (int j = 0; j < cz; ++j)
        for (int i = 0; i < cx; ++i) {
            float top = std::numeric_limits<float>::lowest();
            for (int a = std::max(0, i - k); a <= std::min(cx - 1, i + k); ++a)
                top = std::max(top, tops[static_cast<std::size_t>(j) * static_cast<std::size_t>(cx) + a]);
            across[static_cast<std::size_t>(j) * static_cast<std::size_t>(cx) + i] = top;
        }
    out.resize(tops.size());
    for (int j = 0; j < cz; ++j)
        for (int i = 0; i < cx; ++i) {
            float top = std::numeric_limits<float>::lowest();
            for (int b = std::max(0, j - k); b <= std::min(cz - 1, j + k); ++b)
                top = std::max(top, across[static_cast<std::size_t>(b) * static_cast<std::size_t>(cx) + i]);
            out[static_cast<std::size_t>(j) * static_cast<std::size_t>(cx) + i] = top;
        }
}

// m * (p, 1) as glm works it out, (m0 x + m1 y) + (m2 z + m3), without the fourth row.
[[gnu::always_inline]] inline Vec3 placed(const engine::Mat4& m, Vec3 p) {
    return (Vec3(m[0]) * p.x + Vec3(m[1]) * p.y) + (Vec3(m[2]) * p.z + Vec3(m[3]));
}

// Cells either way a look within `margin` of a point can reach: a hundredth of a metre more, for
// the rounding of the grid coordinates.
int cellsWithin(float margin, float cell) { return std::max(0, static_cast<int>(std::ceil((margin + 0.01f) / cell))); }
}  // namespace

const float* CourseView::KeptGround::workOutTops(int k) const {
    if (k <= 0) return cellTops.data();
    if (spreadTops.size() < static_cast<std::size_t>(k)) spreadTops.resize(static_cast<std::size_t>(k));
    std::vector<float>& tops = spreadTops[static_cast<std::size_t>(k - 1)];
    if (tops.empty()) spreadOf(cellTops, resolutionX - 1, resolutionZ - 1, k, tops, spreading);
    return tops.data();
}

// heightIn and heightAt are asked for every point of every look-ahead: always inlined into it.
[[gnu::always_inline]] inline float CourseView::Grid::heightIn(int i, int j, float u, float v) const {
    const float* row = heights->data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(nx) + i;
    const float* next = row + nx;
    return center.y + (row[0] * (1 - u) + row[1] * u) * (1 - v) + (next[0] * (1 - u) + next[1] * u) * v;
}

[[gnu::always_inline]] inline float CourseView::Grid::heightAt(Vec3 local) const {
    const float fx = (local.x - center.x) / cell, fz = (local.z - center.z) / cell;
    if (!(fx >= 0.f && fz >= 0.f && fx <= static_cast<float>(nx - 1) && fz <= static_cast<float>(nz - 1)))
        return kNoGround;
    const int i = std::min(static_cast<int>(fx), nx - 2), j = std::min(static_cast<int>(fz), nz - 2);
    return heightIn(i, j, fx - static_cast<float>(i), fz - static_cast<float>(j));
}

std::size_t CourseView::keptGroundOf(const engine::HeightFieldCollider& g) {
    // The same samples bit for bit give the same tops.
    auto same = [&](const KeptGround& k) {
        return k.resolutionX == g.resolutionX && k.resolutionZ == g.resolutionZ && k.heights.size() == g.heights.size() &&
               std::memcmp(k.heights.data(), g.heights.data(), g.heights.size() * sizeof(float)) == 0;
    };
    auto kept = std::find_if(kept_.begin(), kept_.end(), same);
    if (kept == kept_.end()) {
        // Into the storage this gathering has not used, if there is any.
        kept = std::find_if(kept_.begin(), kept_.end(), [](const KeptGround& k) { return !k.used; });
        if (kept == kept_.end()) kept = kept_.emplace(kept_.end());
        kept->resolutionX = g.resolutionX;
        kept->resolutionZ = g.resolutionZ;
        kept->heights.assign(g.heights.begin(), g.heights.end());
        kept->highest = *std::max_element(g.heights.begin(), g.heights.end());
        cellTopsOf(kept->heights, g.resolutionX, g.resolutionZ, kept->cellTops);
        for (auto& tops : kept->spreadTops) tops.clear();
    }
    kept->used = true;
    return static_cast<std::size_t>(kept - kept_.begin());
}

void CourseView::gather(const engine::SceneObject& self, Vec3 from, float reach) {
    grids_.clear();
    solids_.clear();
    rings_.clear();
    colliders_.clear();
    for (KeptGround& k : kept_) k.used = false;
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
                Grid grid;
                grid.toLocal = o.worldToLocalMatrix();
                grid.heights = &g->heights;
                grid.nx = g->resolutionX;
                grid.nz = g->resolutionZ;
                grid.cell = g->cellSize;
                grid.center = g->center;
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
                grid.kept = keptGroundOf(*g);
                // A turn keeps lengths; a scale stretches them by its columns' lengths at most
                // (their squares summed bound it whatever the axes).
                const Vec3 c0(grid.toLocal[0]), c1(grid.toLocal[1]), c2(grid.toLocal[2]);
                const float l0 = glm::length(c0), l1 = glm::length(c1), l2 = glm::length(c2);
                const bool turnedOnly = std::abs(l0 - 1.f) < 1e-4f && std::abs(l1 - 1.f) < 1e-4f &&
                                        std::abs(l2 - 1.f) < 1e-4f && std::abs(glm::dot(c0, c1)) < 1e-4f &&
                                        std::abs(glm::dot(c0, c2)) < 1e-4f && std::abs(glm::dot(c1, c2)) < 1e-4f;
                grid.stretch = turnedOnly ? 1.001f : std::sqrt(l0 * l0 + l1 * l1 + l2 * l2);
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
    for (auto& s : solids_) {
        s.reach = s.ball ? s.half.x : glm::length(s.half);
        s.reach = s.reach * 1.0001f + 0.01f;  // a little more, for rounding
    }
    for (auto& s : solids_)
        if (s.mover) {
            s.moverNow = s.mover->elapsed();
            s.moverThere = s.mover->positionAt(s.moverNow);
        }
    foreseenSteps_ = -1;
    moves_.clear();
    // Nearest first. Rings level with each other are ordered by the rest of their position, so
    // the order is the same whatever sort the standard library does (no scratch buffer either).
    std::sort(rings_.begin(), rings_.end(), [](const Ring& a, const Ring& b) {
        if (a.position.z != b.position.z) return a.position.z < b.position.z;
        if (a.position.x != b.position.x) return a.position.x < b.position.x;
        if (a.position.y != b.position.y) return a.position.y < b.position.y;
        return a.radius < b.radius;
    });
}

const CourseView::Grid::Looks& CourseView::looksFor(const Grid& g, float margin) const {
    // The last two margins asked about (the bot asks about two, one after the other).
    if (g.looks[0].margin == margin) return g.looks[0];
    if (g.looks[1].margin == margin) return g.looks[1];
    Grid::Looks& l = g.looks[g.nextLooks];
    g.nextLooks = (g.nextLooks + 1) % std::size(g.looks);
    const KeptGround& kept = kept_[g.kept];
    const int k = cellsWithin(margin, g.cell);
    l.margin = margin;
    for (std::size_t n = 0; n < std::size(l.tops); ++n) l.tops[n] = kept.topsWithin(k + static_cast<int>(n));
    return l;
}

template <bool kHowFar>
float CourseView::groundClearance(Vec3 p, float margin) const {
    float clear = std::numeric_limits<float>::infinity();
    for (const auto& g : grids_) {
        if (p.z < g.minZ - margin || p.z > g.maxZ + margin) {
            if (kHowFar) clear = std::min(clear, std::max((g.minZ - margin) - p.z, p.z - (g.maxZ + margin)));
            continue;
        }
        const Vec3 local = placed(g.toLocal, p);
        const KeptGround& kept = kept_[g.kept];
        // High over the whole grid, the point is clear of it (many points are).
        if (local.y - margin > g.center.y + kept.highest) {
            if (kHowFar) clear = std::min(clear, (local.y - margin - (g.center.y + kept.highest)) / g.stretch);
            continue;
        }
        const float fx = (local.x - g.center.x) / g.cell, fz = (local.z - g.center.z) / g.cell;
        const float lastX = static_cast<float>(g.nx - 1), lastZ = static_cast<float>(g.nz - 1);
        if (!(fx >= 0.f && fz >= 0.f && fx <= lastX && fz <= lastZ)) {
            // Beside the grid, as far from it as the furthest it is out.
            if (kHowFar) {
                const float out = std::max({-fx, fx - lastX, -fz, fz - lastZ}) * g.cell;
                clear = std::min(clear, out > 0.f ? out / g.stretch : 0.f);
            }
            continue;
        }
        const int i = std::min(static_cast<int>(fx), g.nx - 2), j = std::min(static_cast<int>(fz), g.nz - 2);
        const std::size_t at = static_cast<std::size_t>(j) * static_cast<std::size_t>(g.nx - 1) + i;
        // High over every sample a margin's look from it could meet, it is clear too (most are).
        const Grid::Looks& looks = looksFor(g, margin);
        if (local.y - margin > g.center.y + looks.tops[0][at]) {
            if (kHowFar) {
                // A point less than n cells aside looks at cells within n more of this one: if it
                // is not so much lower, it is clear by the tops of those.
                float most = 0.f;
                for (int n = 1; n < static_cast<int>(std::size(looks.tops)); ++n) {
                    const float over = local.y - margin - (g.center.y + looks.tops[n][at]);
                    most = std::max(most, std::min(over, static_cast<float>(n) * g.cell - 0.01f));
                }
                clear = std::min(clear, most / g.stretch);
            }
            continue;
        }
        const float h = g.heightIn(i, j, fx - static_cast<float>(i), fz - static_cast<float>(j));
        if (local.y - margin <= h) return -1.f;
        // Walls are steep: near one, the ground a margin to the side may stand above the point.
        if (local.y - h < 400.f) {
            for (Vec3 d : {Vec3(margin, 0, 0), Vec3(-margin, 0, 0), Vec3(0, 0, margin), Vec3(0, 0, -margin)})
                if (local.y <= g.heightAt(local + d)) return -1.f;
        }
        clear = 0.f;
    }
    return clear;
}

template <bool kHowFar>
float CourseView::solidClearance(Vec3 p, float seconds, float margin, float speed, float* within) const {
    float clear = std::numeric_limits<float>::infinity();
    for (const auto& s : solids_) {
        Vec3 c = s.centre;
        if (s.mover) c += movedBy(s, seconds);
        const Vec3 d = p - c;
        // Further along z than its bounding ball reaches, it is that far from it (most solids).
        const float alongZ = std::abs(d.z) - (s.reach + margin);
        if (alongZ > 0.f) {
            if (kHowFar) {
                if (s.mover)
                    *within = std::min(*within, alongZ / (speed + std::abs(s.mover->speed) * 1.01f + 0.1f));
                else
                    clear = std::min(clear, alongZ);
            }
            continue;
        }
        float out;  // how far it is out of the solid and its margin, negative inside
        if (s.ball) {
            const float r = s.half.x + margin;
            const float d2 = glm::dot(d, d);
            if (d2 <= r * r) return -1.f;
            out = kHowFar ? std::sqrt(d2) - r : 0.f;
        } else {
            // Clear along one of its axes by as much as it is out along it.
            out = std::max({std::abs(glm::dot(d, s.axes[0])) - (s.half.x + margin),
                            std::abs(glm::dot(d, s.axes[1])) - (s.half.y + margin),
                            std::abs(glm::dot(d, s.axes[2])) - (s.half.z + margin)});
            if (!(out > 0.f)) return -1.f;
        }
        if (!kHowFar) continue;
        if (s.mover) {
            // Traffic moves: it and the point close in at most at their two speeds together (its
            // fastest is its speed through the middle of its swing).
            const float closing = speed + std::abs(s.mover->speed) * 1.01f + 0.1f;
            *within = std::min(*within, std::max(0.f, glm::length(d) - (s.reach + margin)) / closing);
        } else {
            clear = std::min(clear, out);
        }
    }
    return clear;
}

bool CourseView::blocked(Vec3 p, float seconds, float margin) const {
    return groundClearance<false>(p, margin) < 0.f || solidClearance<false>(p, seconds, margin, 0.f, nullptr) < 0.f;
}

CourseView::Clearance CourseView::clearance(Vec3 p, float seconds, float margin, float speed) const {
    Clearance c;
    const float ground = groundClearance<true>(p, margin);
    c.within = std::numeric_limits<float>::infinity();
    const float solid = ground < 0.f ? -1.f : solidClearance<true>(p, seconds, margin, speed, &c.within);
    c.blocked = ground < 0.f || solid < 0.f;
    if (c.blocked) {
        c.within = 0.f;
        return c;
    }
    // A hundredth of a metre (and a millisecond) less, for the rounding of the distances.
    c.distance = std::max(0.f, std::min(ground, solid) - 0.01f);
    c.within = std::max(0.f, c.within - 1e-3f);
    return c;
}

void CourseView::foresee(float step, int steps) {
    foreseenStep_ = step;
    foreseenSteps_ = std::max(steps, 0);
    moves_.clear();
    for (Solid& s : solids_) {
        if (!s.mover) continue;
        s.movesStart = moves_.size();
        for (int k = 0; k <= foreseenSteps_; ++k)
            moves_.push_back(s.mover->positionAt(s.moverNow + static_cast<float>(k) * step) - s.moverThere);
    }
}

engine::Vec3 CourseView::movedBy(const Solid& s, float seconds) const {
    if (foreseenSteps_ >= 0 && foreseenStep_ > 0.f) {
        const int k = static_cast<int>(seconds / foreseenStep_ + 0.5f);
        if (k >= 0 && k <= foreseenSteps_ && static_cast<float>(k) * foreseenStep_ == seconds)
            return moves_[s.movesStart + static_cast<std::size_t>(k)];
    }
    return s.mover->positionAt(s.moverNow + seconds) - s.moverThere;
}

float CourseView::groundAt(float x, float z) const {
    float best = kNoGround;
    for (const auto& g : grids_) {
        // A grid whose world z range (a metre wider, for rounding) misses z has no ground there.
        if (z < g.minZ - 1.f || z > g.maxZ + 1.f) continue;
        const Vec3 local = placed(g.toLocal, Vec3(x, 0.f, z));
        const float h = g.heightAt(local);
        if (h != kNoGround) best = std::max(best, h - local.y);  // local.y: the world height 0 in the grid
    }
    return best;
}

float CourseView::middleAt(float z, float height, float nearX) const {
    // The grids under this row, each with the part of the move into its axes that x leaves
    // alone: toLocal * (x, 0, z, 1) is (m0 x + m1 0) + (m2 z + m3), and m1 0 adds nothing.
    // A grid whose rows run along world x (its axes turned about y alone, as the chunks are
    // laid, give or take the rounding of the turn) keeps the rows of cells under the row (a
    // cell's highest corner in either of them) and the height a cell's top must stay under for
    // all of it to be open (a hundredth of a metre less, for the rounding of the interpolation).
    struct Under {
        const Grid* grid;
        Vec3 perX, rest;
        bool along = false;  // its rows run along world x
        bool over = false;   // and this row crosses it
        int j0 = 0, j1 = 0;
        const float* tops = nullptr;
        float below = 0.f;
    };
    Under under[8];
    std::size_t count = 0;
    bool all = true;
    for (const auto& g : grids_) {
        if (z < g.minZ - 1.f || z > g.maxZ + 1.f) continue;
        if (count == std::size(under)) {
            all = false;
            break;
        }
        Under& u = under[count++];
        u = {&g, Vec3(g.toLocal[0]), Vec3(g.toLocal[2] * z + g.toLocal[3])};
        const Vec3 perX = u.perX;
        u.along = std::abs(perX.y) + std::abs(perX.z) < 1e-3f * std::abs(perX.x);
        if (!u.along) continue;
        // From the grid's middle column, x moves the local height and z by at most `drift` over it.
        const float halfWidth = 0.5f * static_cast<float>(g.nx - 1) * g.cell;
        const float middle = ((g.center.x + halfWidth) - u.rest.x) / perX.x;
        const float drift = (std::abs(perX.y) + std::abs(perX.z)) * (halfWidth / std::abs(perX.x) + 10.f) + 1e-3f;
        const Vec3 local = perX * middle + u.rest;
        const float fz0 = (local.z - drift - g.center.z) / g.cell, fz1 = (local.z + drift - g.center.z) / g.cell;
        u.over = fz1 >= 0.f && fz0 <= static_cast<float>(g.nz - 1);
        u.j0 = std::clamp(static_cast<int>(std::floor(fz0)), 0, g.nz - 2);
        u.j1 = std::clamp(static_cast<int>(std::floor(fz1)), 0, g.nz - 2);
        u.tops = kept_[g.kept].cellTops.data();
        u.below = height - 0.01f + (local.y - drift) - g.center.y;
    }
    auto groundUnder = [&](float x) {
        if (!all) return groundAt(x, z);
        float best = kNoGround;
        for (std::size_t k = 0; k < count; ++k) {
            const Vec3 local = under[k].perX * x + under[k].rest;
            const float h = under[k].grid->heightAt(local);
            if (h != kNoGround) best = std::max(best, h - local.y);
        }
        return best;
    };
    auto open = [&](float x) { return groundUnder(x) < height; };
    // How far from x, walking `way` (+1 or -1), every point is surely open: over each grid along
    // x, the cells from x's on that are all open, and beyond the grid's far edge nothing.
    auto surelyOpenUntil = [&](float x, float way) {
        float until = way * std::numeric_limits<float>::infinity();
        if (!all) return x;
        for (std::size_t k = 0; k < count; ++k) {
            const Under& u = under[k];
            if (!u.along) return x;
            if (!u.over) continue;
            const Grid& g = *u.grid;
            const int cells = g.nx - 1;
            auto cellOpen = [&](int i) {
                for (int j = u.j0; j <= u.j1; ++j)
                    if (!(u.tops[static_cast<std::size_t>(j) * static_cast<std::size_t>(cells) + i] < u.below)) return false;
                return true;
            };
            const float localX = u.perX.x * x + u.rest.x;
            const float fx = (localX - g.center.x) / g.cell;
            float edge;  // in grid coordinates: where the open run ends
            if (way * u.perX.x > 0.f) {
                if (fx > static_cast<float>(cells)) continue;  // past the grid: open on for good
                int i = std::max(0, static_cast<int>(std::floor(fx)));
                while (i < cells && cellOpen(i)) ++i;
                if (i == cells) continue;
                edge = static_cast<float>(i);
            } else {
                if (fx < 0.f) continue;
                int i = std::min(cells - 1, static_cast<int>(std::floor(fx)));
                while (i >= 0 && cellOpen(i)) --i;
                if (i < 0) continue;
                edge = static_cast<float>(i + 1);
            }
            // Back into world x, five centimetres short of it.
            const float at = x + ((edge * g.cell + g.center.x) - localX) / u.perX.x - way * 0.05f;
            until = way > 0.f ? std::min(until, at) : std::max(until, at);
        }
        return until;
    };
    // Walk out from nearX both ways to the first rock at this height, in steps of kStep (the
    // points of the walk looked at only where they are not surely open).
    constexpr float kStep = 5.f, kReach = 400.f;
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
    for (float clear = surelyOpenUntil(x, 1.f); right - x < kReach;) {
        const float on = right + kStep;
        if (!(on < clear)) {
            if (!open(on)) break;
            clear = surelyOpenUntil(on, 1.f);
        }
        right = on;
    }
    for (float clear = surelyOpenUntil(x, -1.f); x - left < kReach;) {
        const float on = left - kStep;
        if (!(on > clear)) {
            if (!open(on)) break;
            clear = surelyOpenUntil(on, -1.f);
        }
        left = on;
    }
    return 0.5f * (left + right);
}

}  // namespace Skyrig
