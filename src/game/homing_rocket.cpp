/*
 * Builds the rotation that faces the target and hands the physics body a step towards it, capped
 * at turn degrees.
 */
#include "game/homing_rocket.h"

#include "platform/core/math.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void rocketscript::registerType(engine::TypeRegistry& r) {
    r.type<rocketscript>("rocketscript")
        .field("rockettarget", &rocketscript::rockettarget)
        .field("rocketrigidbody", &rocketscript::rocketrigidbody)
        .field("turn", &rocketscript::turn)
        .field("rocketvelocity", &rocketscript::rocketvelocity);
}

void rocketscript::onPhysicsStep() {
    if (!rockettarget || !rocketrigidbody) return;
    engine::Vec3 from = object().position();
    engine::Quat wanted = engine::lookRotation(rockettarget->position() - from, engine::vec::up);
    // If the target's bearing stays 90 degrees off the starting heading and turn is 3, facing it
    // takes 30 physics steps.
    rocketrigidbody->moveRotation(engine::rotateTowards(object().rotation(), wanted, turn));
}

}  // namespace Skyrig
