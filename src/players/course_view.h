#pragma once
// What the bot sees of the course, gathered once per plan from the live scene: the ground grids
// and solid obstacles (everything tagged "Finish"), where moving traffic will be, and the rings
// ahead. Its questions are cheap enough to ask thousands of times a plan: is this point, at this
// time from now, within a margin of something solid; where is the canyon's middle ahead.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class HeightFieldCollider;
class SceneObject;
}

namespace Skyrig {

class Crossing;

class CourseView {
public:
    struct Ring {
        engine::Vec3 position{0};
        float radius = 0.f;  // of its trigger, metres
        bool bonus = false;
    };

    // Everything "Finish" (but `self` and its children) and every ring ahead of `from` along +z,
    // up to `reach` metres ahead (obstacles further on are left out; so are grids wholly behind).
    void gather(const engine::SceneObject& self, engine::Vec3 from, float reach = 1e9f);

    // True when `p`, `seconds` from now, lies within `margin` metres of ground or an obstacle.
    bool blocked(engine::Vec3 p, float seconds, float margin) const;
    // The ground's height under (x, z); a very low number where there is no ground.
    float groundAt(float x, float z) const;
    // The middle of the open canyon across x at (z, height), in the stretch of open air nearest
    // `nearX`; nearX itself when the row is all open or all rock.
    float middleAt(float z, float height, float nearX) const;

    const std::vector<Ring>& rings() const { return rings_; }
    // The ground colliders of the grids gathered.
    const std::vector<const engine::HeightFieldCollider*>& groundColliders() const { return colliders_; }

private:
    struct Grid {
        engine::Mat4 toLocal{1.f};
        const std::vector<float>* heights = nullptr;
        int nx = 0, nz = 0;
        float cell = 1.f;
        engine::Vec3 center{0};
        float minZ = 0.f, maxZ = 0.f;  // world z the grid covers
        std::size_t tileStart = 0;     // its tiles' highest samples in tileTops_
        float heightAt(engine::Vec3 local) const;  // local.x / local.z inside the grid, else -inf
    };
    struct Solid {
        engine::Vec3 centre{0};
        engine::Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        engine::Vec3 half{0};  // box half extents along the axes; x alone for a ball's radius
        bool ball = false;
        const Crossing* mover = nullptr;
        float moverNow = 0.f;
    };
    bool gridBlocks(engine::Vec3 p, float margin) const;
    // The highest ground within `margin` of local (x, z) across the grid: no lower than what
    // heightAt gives anywhere in that square.
    float topNear(const Grid& g, engine::Vec3 local, float margin) const;

    std::vector<Grid> grids_;
    std::vector<Solid> solids_;
    std::vector<Ring> rings_;
    std::vector<const engine::HeightFieldCollider*> colliders_;
    std::vector<float> tileTops_;  // every grid's, one after another; kept from plan to plan
    // Appends the tile tops of `g` to tileTops_, from keptTops_ when they were taken from the same
    // samples before: the course's grids stand still, so most plans take none anew.
    void addTileTopsOf(const engine::HeightFieldCollider& g);
    struct KeptTops {
        int resolutionX = 0, resolutionZ = 0;
        std::vector<float> heights;  // the samples they were taken from
        std::vector<float> tops;
        bool used = false;  // by the gathering under way
    };
    std::vector<KeptTops> keptTops_;
};

}  // namespace Skyrig
