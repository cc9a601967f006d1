#include "game/aircraft_flight.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig::Demo {

void Flight::registerType(engine::TypeRegistry& r) {
    r.type<Flight>("Flight")
        .field("controller", &Flight::controller)
        .field("thrust", &Flight::thrust)
        .field("turnTorque", &Flight::turnTorque)
        .field("forceMult", &Flight::forceMult)
        .field("insSpeedpersecond", &Flight::insSpeedpersecond)
        .field("sensitivity", &Flight::sensitivity)
        .field("aggressiveTurnAngle", &Flight::aggressiveTurnAngle)
        .field("pitch", &Flight::pitch)
        .field("yaw", &Flight::yaw)
        .field("roll", &Flight::roll)
        .field("rollOverride", &Flight::rollOverride)
        .field("pitchOverride", &Flight::pitchOverride);
}

using engine::Vec3;

void Flight::onCreate() {
    rigid = object().getComponent<engine::RigidBody>();
    if (!controller) engine::logError(object().name() + ": Plane - Missing reference to SkyrigController!");
    if (!rigid) engine::logError(object().name() + ": Plane - No RigidBody on the aircraft, it cannot fly!");
}

void Flight::onFrame() {
    rollOverride = pitchOverride = false;
    float h = engine::Input::getAxis("Horizontal");
    if (std::abs(h) > kManualDeadZone) rollOverride = true;
    float v = engine::Input::getAxis("Vertical");
    if (std::abs(v) > kManualDeadZone) pitchOverride = rollOverride = true;

    float autoYaw = 0.f, autoPitch = 0.f, autoRoll = 0.f;
    if (controller) RunAutopilot(controller->MouseAimPos(), autoYaw, autoPitch, autoRoll);

    // A manual pitch hands roll to the horizontal axis too, even when that axis reads 0.
    yaw = autoYaw;
    pitch = pitchOverride ? v : autoPitch;
    roll = rollOverride ? h : autoRoll;
}

void Flight::onPhysicsStep() {
    // Force and torque carry an extra factor dt on top of the physics engine's own
    // integration over the step: at 0.02 s steps the default forward force is 2000.
    float dt = engine::Time::deltaTime();
    thrust += insSpeedpersecond * dt;
    if (!rigid) return;
    rigid->addRelativeForce({0.f, 0.f, thrust * forceMult * dt}, engine::ForceMode::Force);
    Vec3 torque{turnTorque.x * pitch * dt, turnTorque.y * yaw * dt, -(turnTorque.z * roll * dt)};
    rigid->addRelativeTorque(torque * forceMult, engine::ForceMode::Force);
}

void Flight::Pitch(float value) { pitch = engine::clamp(value, -1.f, 1.f); }
void Flight::Yaw(float value) { yaw = engine::clamp(value, -1.f, 1.f); }
void Flight::Roll(float value) { roll = engine::clamp(value, -1.f, 1.f); }

void Flight::RunAutopilot(Vec3 flyTarget, float& outYaw, float& outPitch, float& outRoll) const {
    const engine::SceneObject& self = object();
    Vec3 localAim = engine::normalizeOrZero(self.inverseTransformPoint(flyTarget));
    float degreesOff = engine::angle(self.forward(), flyTarget - self.position());
    AutopilotCommands c = autopilot(localAim, degreesOff, self.right().y, sensitivity, aggressiveTurnAngle);
    outYaw = c.yaw;
    outPitch = c.pitch;
    outRoll = c.roll;
}

Flight::AutopilotCommands Flight::autopilot(Vec3 localAim, float degreesOff, float wingsLevelRoll,
                                            float sensitivity, float aggressiveTurnAngle) {
    // With the default gain 5 yaw and pitch saturate about 11.5 degrees off the nose.
    Vec3 d = localAim * sensitivity;
    AutopilotCommands c;
    c.yaw = engine::clamp(d.x, -1.f, 1.f);
    c.pitch = -engine::clamp(d.y, -1.f, 1.f);
    float bankingRoll = c.yaw;
    // Near the aim the aircraft levels its wings; from aggressiveTurnAngle off it banks as
    // hard as it yaws.
    float t = aggressiveTurnAngle == 0.f ? 0.f : engine::clamp(degreesOff / aggressiveTurnAngle, 0.f, 1.f);
    c.roll = wingsLevelRoll + (bankingRoll - wingsLevelRoll) * t;
    return c;
}

}  // namespace Skyrig::Demo
