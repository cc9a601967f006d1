#include "game/crossing_traffic.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void Crossing::registerType(engine::TypeRegistry& r) {
    r.type<Crossing>("Crossing")
        .field("span", &Crossing::span)
        .field("speed", &Crossing::speed)
        .field("phase", &Crossing::phase);
}

void Crossing::onStart() {
    // The swing is about where the template put the object, along the axis it was given then.
    origin_ = object().position();
    axis_ = object().forward();
    elapsed_ = 0.f;
    started_ = true;
}

void Crossing::onPhysicsStep() {
    elapsed_ += engine::Time::deltaTime();
    const engine::Vec3 to = positionAt(elapsed_);
    if (auto* body = object().getComponent<engine::RigidBody>(); body && body->isKinematic)
        body->movePosition(to);
    else
        object().setPosition(to);
}

engine::Vec3 Crossing::positionAt(float seconds) const {
    if (!started_) return object().position();
    if (!(span > 0.f)) return origin_;
    // A sine of amplitude span whose fastest speed is `speed`.
    const float angle = speed / span * seconds + 6.2831853f * phase;
    return origin_ + axis_ * (span * std::sin(angle));
}

}  // namespace Skyrig
