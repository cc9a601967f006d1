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
    // blocked() and how far it is from being so, for a point that moves at no more than `speed`:
    // blocked, or else no point nearer than `distance` to p is blocked by `margin` for `within`
    // seconds on (0 when the view cannot tell more than that p itself is not).
    struct Clearance {
        bool blocked = false;
        float distance = 0.f;
        float within = 0.f;
    };
    Clearance clearance(engine::Vec3 p, float seconds, float margin, float speed) const;
    // The times blocked() will be asked about most, `step` * k for k = 0..steps (as a float
    // times an int): the traffic's moves to each are worked out once, for the gathering under way.
    void foresee(float step, int steps);
    // The ground's height under (x, z); a very low number where there is no ground.
    float groundAt(float x, float z) const;
    // The middle of the open canyon across x at (z, height), in the stretch of open air nearest
    // `nearX`; nearX itself when the row is all open or all rock.
    float middleAt(float z, float height, float nearX) const;

    const std::vector<Ring>& rings() const { return rings_; }
    // The ground colliders of the grids gathered.
    const std::vector<const engine::HeightFieldCollider*>& groundColliders() const { return colliders_; }

private:
    // What the view works out of a grid's samples, kept with a copy of them: the course's grids
    // stand still, so most gatherings take nothing anew.
    struct KeptGround {
        int resolutionX = 0, resolutionZ = 0;
        std::vector<float> heights;  // the samples it was worked out from
        float highest = 0.f;         // of all the samples
        std::vector<float> cellTops;  // each cell's highest corner, row by row along x
        // For k cells around: each cell's highest corner within k cells of it either way, worked
        // out the first time a margin asks for that many (index k - 1).
        mutable std::vector<std::vector<float>> spreadTops;
        mutable std::vector<float> spreading;  // room for working them out
        bool used = false;  // by the gathering under way
        const float* topsWithin(int k) const {
            const auto at = static_cast<std::size_t>(k - 1);
            return k > 0 && at < spreadTops.size() && !spreadTops[at].empty() ? spreadTops[at].data() : workOutTops(k);
        }
        const float* workOutTops(int k) const;
    };
    struct Grid {
        engine::Mat4 toLocal{1.f};
        const std::vector<float>* heights = nullptr;
        int nx = 0, nz = 0;
        float cell = 1.f;
        engine::Vec3 center{0};
        float minZ = 0.f, maxZ = 0.f;  // world z the grid covers
        std::size_t kept = 0;          // its KeptGround in kept_
        // The most a move of a metre in the world moves the point in the grid's axes: 1 for a turn
        // alone (a little more, for rounding), the largest column length where it is scaled too.
        float stretch = 1.f;
        // The tops a margin's look uses, found once a gathering for each margin asked about:
        // those within the cells it can reach, and one to four cells further.
        struct Looks {
            float margin = -1.f;
            const float* tops[5] = {};
        };
        mutable Looks looks[2];
        mutable std::size_t nextLooks = 0;
        float heightAt(engine::Vec3 local) const;  // local.x / local.z inside the grid, else -inf
        // The same from the grid coordinates of a point inside it (cell (i, j), u and v across it).
        float heightIn(int i, int j, float u, float v) const;
    };
    struct Solid {
        engine::Vec3 centre{0};
        engine::Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        engine::Vec3 half{0};  // box half extents along the axes; x alone for a ball's radius
        bool ball = false;
        const Crossing* mover = nullptr;
        float moverNow = 0.f;
        float reach = 0.f;  // of the ball about the centre that holds it
        engine::Vec3 moverThere{0};  // where the mover is now
        std::size_t movesStart = 0;  // its moves to the foreseen times in moves_
    };
    // How far a solid's mover will have moved `seconds` from now.
    engine::Vec3 movedBy(const Solid& s, float seconds) const;
    float foreseenStep_ = 0.f;
    int foreseenSteps_ = -1;
    std::vector<engine::Vec3> moves_;
    // For every grid: -1 where p is within `margin` of one, else (kHowFar) how far it is from
    // being so, or 0.
    template <bool kHowFar>
    float groundClearance(engine::Vec3 p, float margin) const;
    const Grid::Looks& looksFor(const Grid& g, float margin) const;
    // The same for the solids; `within` gets the time a point moving at `speed` needs to come
    // within the margin of traffic, at the traffic's fastest.
    template <bool kHowFar>
    float solidClearance(engine::Vec3 p, float seconds, float margin, float speed, float* within) const;

    std::vector<Grid> grids_;
    std::vector<Solid> solids_;
    std::vector<Ring> rings_;
    std::vector<const engine::HeightFieldCollider*> colliders_;
    // Index of the KeptGround of `g`, worked out anew only when no kept one has its samples.
    std::size_t keptGroundOf(const engine::HeightFieldCollider& g);
    std::vector<KeptGround> kept_;
};

}  // namespace Skyrig
