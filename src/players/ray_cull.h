#pragma once
// A cheap test the bot runs before each of its ray casts: most frames its probes pass high
// over the ground and far from any traffic, and a cast that cannot hit anything need not be
// made. The test is conservative: "false" means the ray surely misses the collider; "true"
// only means it may hit, and the real cast decides.
#include "platform/core/math.h"

namespace engine {
class Collider;
}

namespace Skyrig {

// One collider as it stands now, ready for many rays: its placement is read once.
class RayCull {
public:
    explicit RayCull(const engine::Collider& collider);
    // The ray from `origin` along the unit `direction` for `reach` metres. Shapes it cannot
    // bound (meshes, grids that do not match their resolution) always may be hit.
    bool mayHit(engine::Vec3 origin, engine::Vec3 direction, float reach) const;

private:
    const engine::Collider* collider_;
    engine::Mat4 toWorld_{1.f};
    engine::Mat4 toLocal_{1.f};
    float stretch_ = 1.f;       // the largest stretch of toWorld_
    float localStretch_ = 1.f;  // the largest stretch of toLocal_
};

// The same for one ray.
bool rayMayHit(const engine::Collider& collider, engine::Vec3 origin, engine::Vec3 direction, float reach);

}  // namespace Skyrig
