#pragma once
// The player aircraft's flight model. Three stick commands (pitch, yaw, roll, each -1..1)
// become torques, and an ever-growing thrust a forward force, at every physics step. The
// commands come from an autopilot that steers towards the flight controller's aim point,
// unless a manual axis ("Horizontal", "Vertical") is moved out of its dead zone.
//
// Axes of the aircraft (left-handed, clockwise positive seen from the axis' end): a positive
// turn about x lowers the nose, about y turns right, about z raises the right wing.
#include "game/flight_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/rigid_body.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig::Demo {

class Flight : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<SkyrigController> controller;  // whose aim point the autopilot follows
    float thrust = 100.f;                         // grows by insSpeedpersecond every second
    engine::Vec3 turnTorque{90.f, 25.f, 45.f};    // torque scale about x (pitch), y (yaw), z (roll)
    float forceMult = 1000.f;                     // common multiplier of force and torque
    float insSpeedpersecond = 3.f;                // thrust gained per second of game time
    float sensitivity = 5.f;                      // autopilot gain
    float aggressiveTurnAngle = 10.f;             // degrees off the aim from which it banks fully
    float pitch = 0.f;                            // -1..1, positive: nose down
    float yaw = 0.f;                              // -1..1, positive: turn right
    float roll = 0.f;                             // -1..1, positive: right wing down
    engine::Handle<engine::RigidBody> rigid;      // the aircraft's own body, found at creation
    bool rollOverride = false;                    // this frame's roll comes from "Horizontal"
    bool pitchOverride = false;                   // this frame's pitch comes from "Vertical"

    // Axis values at or below this magnitude leave the command to the autopilot.
    static constexpr float kManualDeadZone = 0.25f;

protected:
    void onCreate() override;
    void onFrame() override;
    void onPhysicsStep() override;

public:
    // The commands, read as they are and written clamped to -1..1. The frame step writes the
    // fields directly and overwrites whatever these were given since the last frame.
    float Pitch() const { return pitch; }
    void Pitch(float value);
    float Yaw() const { return yaw; }
    void Yaw(float value);
    float Roll() const { return roll; }
    void Roll(float value);

    // The commands that steer towards a world point, from the aircraft's current placement.
    void RunAutopilot(engine::Vec3 flyTarget, float& outYaw, float& outPitch, float& outRoll) const;

    struct AutopilotCommands {
        float yaw = 0.f, pitch = 0.f, roll = 0.f;
    };
    // The autopilot's arithmetic. localAim: the target in the aircraft's own space, normalised
    // (or zero); degreesOff: the angle between the nose and the target; wingsLevelRoll: the
    // world y of the aircraft's right direction (positive when the right wing is up).
    static AutopilotCommands autopilot(engine::Vec3 localAim, float degreesOff, float wingsLevelRoll,
                                       float sensitivity, float aggressiveTurnAngle);
};

}  // namespace Skyrig::Demo
