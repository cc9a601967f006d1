#pragma once
// Which pairs Bullet looks at (broadphase groups): bodies the simulation moves meet everything;
// static colliders meet moving bodies and bodies' triggers; kinematic bodies meet moving bodies
// and triggers; triggers without a body meet moving and kinematic bodies and bodies' triggers.
// So static against static, kinematic against static or kinematic, and a body against its own
// colliders never pair, and never cost a narrow-phase test.
#include <btBulletDynamicsCommon.h>

namespace engine {

enum Group : int {
    kMovingGroup = 1,
    kStaticGroup = 2,
    kKinematicGroup = 4,
    kStaticTriggerGroup = 8,
    kBodyTriggerGroup = 16,
};

// The groups a Bullet object of `group` meets.
int maskOf(int group);

// Broadphase pairs: the groups above, and never two pieces of one body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace engine
