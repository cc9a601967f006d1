#pragma once
// A ray cast's nearest hit, remembering which child of a compound it was. Objects the layer
// did not make are never hit; triggers only when asked for.
#include <btBulletDynamicsCommon.h>

namespace engine {

struct NearestRay : btCollisionWorld::RayResultCallback {
    bool hitTriggers = false;
    int childIndex = -1;
    btVector3 normal{0, 0, 0};  // world axes

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

}  // namespace engine
