#include "game/flight_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/time.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig::Demo {

void FlightRecorder::registerType(engine::TypeRegistry& r) {
    r.type<FlightRecorder>("FlightRecorder").field("aircraft", &FlightRecorder::aircraft);
}

void FlightRecorder::onCreate() { followsOwnObject_ = !aircraft; }

void FlightRecorder::onStart() {
    if (const auto* t = target()) {
        start_ = last_ = t->position();
        lastForward_ = t->forward();
    }
    started_ = true;
}

void FlightRecorder::onFrame() {
    const auto* t = target();
    if (!t) return;
    engine::Vec3 p = t->position();
    float step = engine::distance(p, last_);
    float dt = engine::Time::deltaTime();
    distance_ += step;
    // Frames and physics steps are not in lockstep (a frame may hold no step or two), so the
    // path moved in one frame misjudges the speed; a body's own velocity does not.
    if (const auto* body = t->getComponent<engine::RigidBody>())
        maxSpeed_ = std::max(maxSpeed_, engine::magnitude(body->velocity()));
    else if (dt > 0.f)
        maxSpeed_ = std::max(maxSpeed_, step / dt);
    last_ = p;
    lastForward_ = t->forward();
    seconds_ += dt;
    ++frames_;
}

void FlightRecorder::onDestroy() {
    if (!started_) return;
    std::printf("%s\n", summary().c_str());
    std::fflush(stdout);
}

float FlightRecorder::heading() const {
    float h = std::atan2(lastForward_.x, lastForward_.z) * engine::kRad2Deg;
    return h < 0.f ? h + 360.f : h;
}

std::string FlightRecorder::summary() const {
    char line[320];
    std::snprintf(line, sizeof line,
                  "path frames=%d seconds=%.2f distance=%.1f start=(%.1f,%.1f,%.1f) end=(%.1f,%.1f,%.1f) "
                  "max_speed=%.1f heading=%.1f",
                  frames_, seconds(), distance_, start_.x, start_.y, start_.z, last_.x, last_.y, last_.z,
                  maxSpeed_, heading());
    return line;
}

const engine::SceneObject* FlightRecorder::target() const {
    // An aircraft set in the scene and since destroyed is not replaced by the own object.
    return followsOwnObject_ ? &object() : aircraft.get();
}

}  // namespace Skyrig::Demo
