#pragma once
// Bullet's world, damping strong drags by the layer's own factor where Bullet damps (see
// damping.h). The rest of the step is Bullet's: damping, then the motion Bullet predicts.
#include <btBulletDynamicsCommon.h>

namespace engine {

struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar dt) override;
};

}  // namespace engine
