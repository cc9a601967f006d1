#pragma once
// A copy of the aircraft's flight state, and the laws that move it on, for the bot to try
// drags out ahead of time: the autopilot of the aircraft's own Flight behaviour steering to an
// aim direction, its thrust and torques, and the body's motion as the physics layer integrates
// it (velocity, then the per-second drag, then position, every fixed step). Nothing here touches
// the scene: a state is plain data, copied freely.
#include "players/lanes.h"
#include "platform/core/math.h"

namespace engine {
class SceneObject;
}

namespace Skyrig {

class FlightModel {
public:
    struct State {
        engine::Vec3 position{0};
        engine::Vec3 velocity{0};         // metres per second, world axes
        engine::Quat rotation{1, 0, 0, 0};
        engine::Vec3 angularVelocity{0};  // radians per second, world axes
        engine::Vec3 aim{0, 0, 1};        // the controller's aim direction (unit)
        float thrust = 0.f;
    };

    // The model of `aircraft`, which carries Flight and a RigidBody (false if it does not), and
    // its state now with the aim `aim`.
    bool read(const engine::SceneObject& aircraft, engine::Vec3 aim);
    const State& now() const { return now_; }

    // One fixed step of `step` seconds with the aim turned towards `wantedAim` (at most
    // aimTurnRate degrees per second): the autopilot's commands, thrust, torques, motion.
    void advance(State& s, engine::Vec3 wantedAim, float step) const;

    // The laws work on one state (F = float) or four side by side (F = Lanes): State's fields,
    // and the aim turned towards.
    template <class F>
    struct Motion {
        V3<F> position, velocity;
        Q4<F> rotation;
        V3<F> angularVelocity, aim;
        F thrust;
        V3<F> wanted;     // unit
        Mask<F> steering;  // false where no aim is wanted (a zero one): the aim is kept
    };
    // Four states side by side (lane k is one state), each with the aim it turns towards, all
    // stepped at once by advance(): each lane moves on exactly as advance() moves one state.
    struct LaneStates : Motion<Lanes> {
        void put(int lane, const State& s);
        // The aim lane `lane` turns towards from its next step on, as advance's wantedAim.
        void want(int lane, engine::Vec3 wantedAim);
        engine::Vec3 positionOf(int lane) const { return {position.x[lane], position.y[lane], position.z[lane]}; }
        engine::Vec3 velocityOf(int lane) const { return {velocity.x[lane], velocity.y[lane], velocity.z[lane]}; }
        State stateOf(int lane) const;
    };
    void advance(LaneStates& s, float step) const;

    float fixedStep() const { return fixedStep_; }
    // No speed the aircraft reaches within `seconds` of now (fixed steps from now(), whatever
    // the aims) is above this: the thrust grows as it does, all of it adding to the speed, and the
    // drag takes away what it takes at that speed, with room for the rounding.
    float speedBound(float seconds) const;
    // How fast the bot's finger can turn the aim, degrees per second.
    float aimTurnRate = 240.f;

private:
    template <class F>
    void step(Motion<F>& s, float seconds) const;
    // The angle between the nose and the target, degrees, from its cosine; aggressiveTurnAngle
    // where that is surely past it.
    float degreesOff(float noseCosine) const;
    Lanes degreesOff(Lanes noseCosine) const;

    State now_;
    float mass_ = 1.f, drag_ = 0.f, angularDrag_ = 0.f;
    engine::Vec3 inverseInertia_{1.f};  // body axes
    float insSpeed_ = 0.f, forceMult_ = 1.f, sensitivity_ = 1.f, aggressiveTurnAngle_ = 10.f;
    engine::Vec3 turnTorque_{0};
    float fixedStep_ = 0.02f;
    // The largest aim turn of the last step (radians) and what every step asks of it, kept: its
    // cosine, and the sine and cosine of its half that make the turn's quaternion.
    mutable float turnFor_ = -1.f;
    mutable float turnCosine_ = 1.f;
    mutable float turnHalfSine_ = 0.f, turnHalfCosine_ = 1.f;
    // At or below this cosine between the nose and the target, the nose is surely more than
    // aggressiveTurnAngle off it (the autopilot banks fully, whatever the exact angle); below -1
    // when no cosine is sure enough.
    float fullBankCosine_ = -2.f;
};

}  // namespace Skyrig
