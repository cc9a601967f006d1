#include "game/homing_rocket.h"

#include "platform/core/math.h"

namespace Skyrig {

void rocketscript::onPhysicsStep() {
    if (!rockettarget || !rocketrigidbody) return;
    engine::Vec3 from = object().position();
    engine::Quat wanted = engine::lookRotation(rockettarget->position() - from, engine::vec::up);
    rocketrigidbody->moveRotation(engine::rotateTowards(object().rotation(), wanted, turn));
}

}  // namespace Skyrig
