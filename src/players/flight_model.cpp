#include "players/flight_model.h"

#include <cmath>

#include "game/aircraft_flight.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"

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

bool FlightModel::read(const engine::SceneObject& aircraft, Vec3 aim) {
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
    fixedStep_ = engine::Time::fixedDeltaTime() > 0 ? engine::Time::fixedDeltaTime() : 0.02f;

    now_.position = aircraft.position();
    now_.rotation = aircraft.rotation();
    now_.velocity = body->velocity();
    now_.angularVelocity = body->angularVelocity();
    now_.aim = engine::normalizeOrZero(aim);
    now_.thrust = flight->thrust;
    return true;
}

float FlightModel::speedBound(float seconds) const {
    const int steps = static_cast<int>(std::ceil(std::max(seconds, 0.f) / fixedStep_)) + 1;
    // A step adds at most thrust * forceMult * step / mass * step to the speed (all of the
    // thrust along the way it goes), the thrust first growing by insSpeed * step, and the drag
    // then takes its share away: the most speed the steps can reach, step by step.
    const float keep = 1.f / (1.f + drag_ * fixedStep_);
    const float perThrust = std::abs(forceMult_) * fixedStep_ * fixedStep_ / mass_;
    float thrust = std::abs(now_.thrust), speed = glm::length(now_.velocity), most = speed;
    for (int i = 0; i < steps; ++i) {
        thrust += std::abs(insSpeed_) * fixedStep_;
        speed = (speed + thrust * perThrust) * keep;
        most = std::max(most, speed);
    }
    // With room for the rounding of the steps.
    return most * 1.001f + 1.f;
}

namespace {

// A step's turn by the angular velocity w: glm::angleAxis(|w| step, w / |w|) as the cosine of
// the half angle and the factor that takes w to the rest, sin(half) / |w|. A step's turn is small
// (a few hundredths of a radian): past kSmallAngle the C library's sine and cosine.
[[gnu::always_inline]] inline void spinTurnOf(float spin2, float seconds, float& cosine, float& perSpin) {
    const float half2 = spin2 * (seconds * seconds * 0.25f);
    if (half2 <= kSmallAngle * kSmallAngle) {
        float sinc = 1.f;
        smallCosineSinc(half2, cosine, sinc);
        perSpin = seconds * 0.5f * sinc;
    } else {
        const float spin = std::sqrt(spin2), half = spin * seconds * 0.5f;
        cosine = std::cos(half);
        perSpin = std::sin(half) / spin;
    }
}
[[gnu::always_inline]] inline void spinTurnOf(Lanes spin2, float seconds, Lanes& cosine, Lanes& perSpin) {
    const Lanes half2 = spin2 * (seconds * seconds * 0.25f);
    Lanes sinc;
    smallCosineSinc(half2, cosine, sinc);
    perSpin = seconds * 0.5f * sinc;
    if (anyLane(flip(half2 <= kSmallAngle * kSmallAngle)))
        for (int k = 0; k < kLaneCount; ++k) {
            float laneCosine = 1.f, lanePerSpin = 0.f;
            spinTurnOf(spin2[k], seconds, laneCosine, lanePerSpin);
            cosine[k] = laneCosine;
            perSpin[k] = lanePerSpin;
        }
}

}  // namespace

[[gnu::always_inline]] inline float FlightModel::degreesOff(float noseCosine) const {
    if (noseCosine <= fullBankCosine_) return aggressiveTurnAngle_;
    return (noseCosine >= kNearOne ? nearOneArcCosine(noseCosine) : std::acos(noseCosine)) * engine::kRad2Deg;
}

[[gnu::always_inline]] inline Lanes FlightModel::degreesOff(Lanes noseCosine) const {
    // Within the full-bank angle (10 degrees in every aircraft) the series; the rest lane by lane.
    const LaneMask full = noseCosine <= fullBankCosine_;
    const Lanes off = pick(full, splat<Lanes>(aggressiveTurnAngle_), nearOneArcCosine(noseCosine) * engine::kRad2Deg);
    if (!anyLane(flip(full | (noseCosine >= kNearOne)))) return off;
    Lanes each = off;
    for (int k = 0; k < kLaneCount; ++k) each[k] = degreesOff(noseCosine[k]);
    return each;
}

template <class F>
[[gnu::always_inline]] inline void FlightModel::step(Motion<F>& s, float seconds) const {
    // The finger turns the aim; the autopilot steers to the point aimDistance along it.
    const float most = aimTurnRate * engine::kDeg2Rad * seconds;
    if (most != turnFor_) {
        turnFor_ = most;
        turnCosine_ = std::cos(most);
        turnHalfSine_ = std::sin(most * 0.5f);
        turnHalfCosine_ = std::cos(most * 0.5f);
    }
    {
        const V3<F> to = s.wanted;
        const F cosine = dot(s.aim, to);
        const V3<F> axis = cross(s.aim, to);
        // Within the most it may turn (by the cosine: the angle itself is not needed) it is there;
        // else it turns by the most, about the unit axis (glm::angleAxis, from the kept sine and
        // cosine of its half).
        const Mask<F> there = either(cosine >= turnCosine_, dot(axis, axis) < 1e-12f);
        V3<F> aim = to;
        // Mostly it is there (an aim wanted a while): then the turn need not be made.
        if (anyLane(flip(there))) {
            const V3<F> unitAxis = normalized(axis);
            const Q4<F> turn{splat<F>(turnHalfCosine_), unitAxis.x * turnHalfSine_, unitAxis.y * turnHalfSine_,
                             unitAxis.z * turnHalfSine_};
            aim = pick(there, to, normalized(turned(turn, s.aim)));
        }
        s.aim = anyLane(flip(s.steering)) ? pick(s.steering, aim, s.aim) : aim;
    }
    // The autopilot steers to the point aimDistance along the aim: from the aircraft that is the
    // aim itself (a unit vector).
    const V3<F> toTarget = s.aim;
    // The aircraft's axes in the world, and the world in its axes.
    const Turn3<F> axes = turnOf(s.rotation);
    const V3<F> forward = axes.column(2);
    const F rightY = axes.row[1].x;  // the wings' tilt
    // A turn keeps lengths: the direction to the target in the aircraft's axes is the world one
    // turned back.
    const V3<F> localAim = axes.back(toTarget);
    // Past aggressiveTurnAngle the autopilot banks fully and the exact angle changes nothing:
    // that angle itself then stands in for it (it gives the same full bank).
    const F noseCosine = clampOf(dot(forward, toTarget), splat<F>(-1.f), splat<F>(1.f));
    const F off = degreesOff(noseCosine);
    // Flight::autopilot: yaw and pitch from the aim in the aircraft's axes; the wings level near
    // the aim, banked as hard as it yaws from aggressiveTurnAngle off.
    const V3<F> d = localAim * sensitivity_;
    const F yaw = clampOf(d.x, splat<F>(-1.f), splat<F>(1.f));
    const F pitch = -clampOf(d.y, splat<F>(-1.f), splat<F>(1.f));
    const F share = aggressiveTurnAngle_ == 0.f ? splat<F>(0.f)
                                                : clampOf(off * (1.f / aggressiveTurnAngle_), splat<F>(0.f), splat<F>(1.f));
    const F roll = rightY + (yaw - rightY) * share;

    // Flight's physics step: thrust grows; force and torque carry the extra factor of the step.
    s.thrust = s.thrust + insSpeed_ * seconds;
    const V3<F> force = forward * (s.thrust * forceMult_ * seconds);
    const V3<F> localTorque{turnTorque_.x * forceMult_ * seconds * pitch, turnTorque_.y * forceMult_ * seconds * yaw,
                            -(turnTorque_.z * forceMult_ * seconds) * roll};
    const V3<F> inverseInertia{splat<F>(inverseInertia_.x), splat<F>(inverseInertia_.y), splat<F>(inverseInertia_.z)};
    const V3<F> angularAcceleration = axes * (localTorque * inverseInertia);

    // The body: velocities, then the per-second drag law, then the placement.
    s.velocity = (s.velocity + force * (seconds / mass_)) * (1.f / (1.f + drag_ * seconds));
    s.angularVelocity = (s.angularVelocity + angularAcceleration * seconds) * (1.f / (1.f + angularDrag_ * seconds));
    s.position = s.position + s.velocity * seconds;
    // glm::angleAxis(the spin's angle this step, its unit axis) on the rotation.
    F cosine = splat<F>(1.f), perSpin = splat<F>(0.f);
    spinTurnOf(dot(s.angularVelocity, s.angularVelocity), seconds, cosine, perSpin);
    const V3<F> axis = s.angularVelocity * perSpin;
    s.rotation = normalized(Q4<F>{cosine, axis.x, axis.y, axis.z} * s.rotation);
}

void FlightModel::advance(State& s, Vec3 wantedAim, float seconds) const {
    const bool steering = glm::dot(wantedAim, wantedAim) > 0.f;
    Motion<float> m{fromGlm(s.position),
                    fromGlm(s.velocity),
                    fromGlm(s.rotation),
                    fromGlm(s.angularVelocity),
                    fromGlm(s.aim),
                    s.thrust,
                    steering ? normalized(fromGlm(wantedAim)) : V3<float>{0.f, 0.f, 0.f},
                    steering};
    step(m, seconds);
    s.position = toGlm(m.position);
    s.velocity = toGlm(m.velocity);
    s.rotation = toGlm(m.rotation);
    s.angularVelocity = toGlm(m.angularVelocity);
    s.aim = toGlm(m.aim);
    s.thrust = m.thrust;
}

void FlightModel::advance(LaneStates& s, float seconds) const { step<Lanes>(s, seconds); }

void FlightModel::LaneStates::put(int lane, const State& s) {
    auto set = [lane](V3<Lanes>& to, Vec3 v) {
        to.x[lane] = v.x;
        to.y[lane] = v.y;
        to.z[lane] = v.z;
    };
    set(position, s.position);
    set(velocity, s.velocity);
    rotation.w[lane] = s.rotation.w;
    rotation.x[lane] = s.rotation.x;
    rotation.y[lane] = s.rotation.y;
    rotation.z[lane] = s.rotation.z;
    set(angularVelocity, s.angularVelocity);
    set(aim, s.aim);
    thrust[lane] = s.thrust;
}

void FlightModel::LaneStates::want(int lane, Vec3 wantedAim) {
    const bool on = glm::dot(wantedAim, wantedAim) > 0.f;
    const Vec3 unit = on ? toGlm(normalized(fromGlm(wantedAim))) : Vec3(0);
    wanted.x[lane] = unit.x;
    wanted.y[lane] = unit.y;
    wanted.z[lane] = unit.z;
    steering[lane] = on ? -1 : 0;
}

FlightModel::State FlightModel::LaneStates::stateOf(int lane) const {
    State s;
    s.position = positionOf(lane);
    s.velocity = velocityOf(lane);
    s.rotation = engine::Quat(rotation.w[lane], rotation.x[lane], rotation.y[lane], rotation.z[lane]);
    s.angularVelocity = {angularVelocity.x[lane], angularVelocity.y[lane], angularVelocity.z[lane]};
    s.aim = {aim.x[lane], aim.y[lane], aim.z[lane]};
    s.thrust = thrust[lane];
    return s;
}

}  // namespace Skyrig
