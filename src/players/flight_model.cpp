#include "players/flight_model.h"

#include <cmath>

#include "game/aircraft_flight.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "players/inline_maths.h"

namespace Skyrig {

using engine::Quat;
using engine::Vec3;

namespace {

// The cosine at or below which acos(cosine), in degrees, is surely past `degrees` once rounded:
// the angle is widened by a thousandth and a milliradian, far more than the rounding of a
// float's cosine and arc cosine; below -1 (never met) where that reaches past a half turn or
// the angle is not positive.
float surelyPastCosine(float degrees) {
    const float widened = degrees * engine::kDeg2Rad * 1.001f + 1e-3f;
    if (!(degrees > 0.f) || !(widened < 3.1f)) return -2.f;
    return std::cos(widened);
}

}  // namespace

bool FlightModel::read(const engine::SceneObject& aircraft, Vec3 aim, float aimDistance) {
    const auto* flight = aircraft.getComponent<Demo::Flight>();
    const auto* body = aircraft.getComponent<engine::RigidBody>();
    if (!flight || !body) return false;
    mass_ = std::max(body->mass, 1e-7f);
    drag_ = std::max(body->drag, 0.f);
    angularDrag_ = std::max(body->angularDrag, 0.f);
    // The physics layer takes the inertia of the body's box (a solid box about its centre).
    Vec3 size{1.f};
    if (const auto* box = aircraft.getComponent<engine::BoxCollider>()) size = box->size * aircraft.lossyScale();
    const Vec3 sq = size * size;
    const Vec3 inertia = mass_ / 12.f * Vec3(sq.y + sq.z, sq.x + sq.z, sq.x + sq.y);
    inverseInertia_ = Vec3(inertia.x > 0 ? 1 / inertia.x : 0, inertia.y > 0 ? 1 / inertia.y : 0,
                           inertia.z > 0 ? 1 / inertia.z : 0);
    insSpeed_ = flight->insSpeedpersecond;
    forceMult_ = flight->forceMult;
    sensitivity_ = flight->sensitivity;
    aggressiveTurnAngle_ = flight->aggressiveTurnAngle;
    fullBankCosine_ = surelyPastCosine(aggressiveTurnAngle_);
    turnTorque_ = flight->turnTorque;
    aimDistance_ = aimDistance;
    fixedStep_ = engine::Time::fixedDeltaTime() > 0 ? engine::Time::fixedDeltaTime() : 0.02f;

    now_.position = aircraft.position();
    now_.rotation = aircraft.rotation();
    now_.velocity = body->velocity();
    now_.angularVelocity = body->angularVelocity();
    now_.aim = engine::normalizeOrZero(aim);
    now_.thrust = flight->thrust;
    return true;
}

void FlightModel::advance(State& s, Vec3 wantedAim, float step) const {
    // The finger turns the aim; the autopilot steers to the point aimDistance along it.
    if (glm::dot(wantedAim, wantedAim) > 0.f) {
        const Vec3 to = glm::normalize(wantedAim);
        const float cosine = engine::clamp(glm::dot(s.aim, to), -1.f, 1.f);
        const float most = aimTurnRate * engine::kDeg2Rad * step;
        if (most != turnFor_) {
            turnFor_ = most;
            turnCosine_ = std::cos(most);
            turnHalfSine_ = std::sin(most * 0.5f);
            turnHalfCosine_ = std::cos(most * 0.5f);
        }
        const Vec3 axis = glm::cross(s.aim, to);
        // Within the most it may turn (by the cosine: the angle itself is not needed).
        if (cosine >= turnCosine_ || glm::dot(axis, axis) < 1e-12f) {
            s.aim = to;
        } else {
            // glm::angleAxis(most, unit axis), from the kept sine and cosine of its half.
            const Quat turn(turnHalfCosine_, glm::normalize(axis) * turnHalfSine_);
            s.aim = glm::normalize(turned(turn, s.aim));
        }
    }
    const Quat inv = glm::conjugate(s.rotation);  // the rotation is kept unit length
    const Vec3 target = s.position + s.aim * aimDistance_;
    const Vec3 forward = turned(s.rotation, engine::vec::forward);
    const Vec3 right = turned(s.rotation, engine::vec::right);
    // A turn keeps lengths: the direction to the target in the aircraft's axes is the world one turned.
    const Vec3 toTarget = engine::normalizeOrZero(target - s.position);
    const Vec3 localAim = turned(inv, toTarget);
    // Past aggressiveTurnAngle the autopilot banks fully and the exact angle changes nothing:
    // that angle itself then stands in for it (it gives the same full bank).
    const float noseCosine = engine::clamp(glm::dot(forward, toTarget), -1.f, 1.f);
    const float degreesOff =
        noseCosine <= fullBankCosine_ ? aggressiveTurnAngle_ : std::acos(noseCosine) * engine::kRad2Deg;
    const auto c = Demo::Flight::autopilot(localAim, degreesOff, right.y, sensitivity_, aggressiveTurnAngle_);

    // Flight's physics step: thrust grows; force and torque carry the extra factor of the step.
    s.thrust += insSpeed_ * step;
    const Vec3 force = turned(s.rotation, Vec3(0.f, 0.f, s.thrust * forceMult_ * step));
    const Vec3 localTorque =
        Vec3(turnTorque_.x * c.pitch * step, turnTorque_.y * c.yaw * step, -(turnTorque_.z * c.roll * step)) * forceMult_;
    const Vec3 angularAcceleration = turned(s.rotation, localTorque * inverseInertia_);

    // The body: velocities, then the per-second drag law, then the placement.
    s.velocity += force / mass_ * step;
    s.angularVelocity += angularAcceleration * step;
    s.velocity *= 1.f / (1.f + drag_ * step);
    s.angularVelocity *= 1.f / (1.f + angularDrag_ * step);
    s.position += s.velocity * step;
    const float spin = glm::length(s.angularVelocity);
    const float turn = spin * step;
    if (turn > 0.f) s.rotation = glm::normalize(glm::angleAxis(turn, s.angularVelocity / spin) * s.rotation);
}

}  // namespace Skyrig
