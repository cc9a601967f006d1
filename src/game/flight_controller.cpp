#include "game/flight_controller.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void SkyrigController::registerType(engine::TypeRegistry& r) {
    r.type<SkyrigController>("SkyrigController")
        .field("aircraft", &SkyrigController::aircraft)
        .field("mouseAim", &SkyrigController::mouseAim)
        .field("cameraRig", &SkyrigController::cameraRig)
        .field("cam", &SkyrigController::cam)
        .field("useFixed", &SkyrigController::useFixed)
        .field("calibratedtilt", &SkyrigController::calibratedtilt)
        .field("camSmoothSpeed", &SkyrigController::camSmoothSpeed)
        .field("mouseSensitivity", &SkyrigController::mouseSensitivity)
        .field("aimDistance", &SkyrigController::aimDistance)
        .field("Xsestivity", &SkyrigController::Xsestivity)
        .field("Ysestivity", &SkyrigController::Ysestivity)
        .field("Invert", &SkyrigController::Invert)
        .field("UseTilt", &SkyrigController::UseTilt)
        .field("showDebugInfo", &SkyrigController::showDebugInfo)
        .field("frozenDirection", &SkyrigController::frozenDirection)
        .field("isMouseAimFrozen", &SkyrigController::isMouseAimFrozen);
}

using engine::Quat;
using engine::Vec3;

namespace {
constexpr float kMouseGain = 3.f;  // the mouse axes' gain, in place of mouseSensitivity
constexpr float kTiltPitchGain = 1.5f;
// Beyond this |forward.y| (about 64 degrees up or down) the world up is too close to the aim
// to build a look rotation from, and the camera would flip; the rig keeps its own up instead.
constexpr float kSteepAim = 0.9f;
}  // namespace

void SkyrigController::onCreate() {
    const std::string& name = object().name();
    if (!aircraft) engine::logError(name + "SkyrigController - No aircraft transform assigned!");
    if (!mouseAim) engine::logError(name + "SkyrigController - No mouse aim transform assigned!");
    if (!cameraRig) engine::logError(name + "SkyrigController - No camera rig transform assigned!");
    if (!cam) engine::logError(name + "SkyrigController - No camera transform assigned!");
    // The rig follows the aircraft by position only; it must not also inherit whatever
    // placement its scene parent has.
    object().setParent(nullptr, true);
}

void SkyrigController::onStart() { Calibrate(); }

void SkyrigController::onFrame() {
    if (!useFixed) UpdateCameraPos();
    RotateRig();
}

void SkyrigController::onPhysicsStep() {
    if (useFixed) UpdateCameraPos();
}

Vec3 SkyrigController::MouseAimPos() const {
    if (!mouseAim) return fallbackAimPos();
    if (isMouseAimFrozen) return GetFrozenMouseAimPos();
    return mouseAim->position() + mouseAim->forward() * aimDistance;
}

Vec3 SkyrigController::BoresightPos() const {
    if (!aircraft) return object().forward() * aimDistance;
    return aircraft->position() + aircraft->forward() * aimDistance;
}

Vec3 SkyrigController::GetFrozenMouseAimPos() const {
    if (!mouseAim) return fallbackAimPos();
    return mouseAim->position() + frozenDirection * aimDistance;
}

void SkyrigController::Calibrate() { calibratedtilt = engine::Input::acceleration(); }

void SkyrigController::RotateRig() {
    if (!mouseAim || !cam || !cameraRig) return;
    // The mouse's movement turns the aim, so the window holds the pointer while this steers
    // (unless a panel on screen wants it for its buttons).
    engine::Input::capturePointer();

    if (engine::Input::getKeyDown(engine::Key::C)) {
        isMouseAimFrozen = true;
        frozenDirection = mouseAim->forward();
    } else if (engine::Input::getKeyUp(engine::Key::C)) {
        isMouseAimFrozen = false;
        mouseAim->setRotation(engine::lookRotation(frozenDirection));
    }

    float horizontal, vertical;
    if (engine::Time::held()) {
        // The game waits for a panel's button (or the pause): the hand that reaches for it
        // must not turn the aim the aircraft flies to when play goes on.
        horizontal = vertical = 0.f;
    } else if (UseTilt > 0.f && engine::Input::hasAccelerometer()) {
        // Tilt steering wants a tilt sensor; without one (a setting kept from another device)
        // the finger and the mouse steer as with tilt off, rather than nothing at all.
        Vec3 accel = engine::Input::acceleration();
        horizontal = accel.x - calibratedtilt.x;
        vertical = calibratedtilt.y * kTiltPitchGain - accel.y * kTiltPitchGain;
    } else if (engine::Input::touchCount() > 0) {
        engine::Vec2 moved = engine::Input::touch(0).deltaPosition;
        horizontal = moved.x * Xsestivity;
        vertical = moved.y * Ysestivity * Invert;
    } else {
        horizontal = engine::Input::getAxis("Mouse X") * kMouseGain;
        vertical = engine::Input::getAxis("Mouse Y") * kMouseGain * Invert;
    }

    // World-space turns about the camera's axes: a positive turn about right lowers the aim,
    // so the vertical input goes in negated.
    Vec3 camRight = cam->right();
    Vec3 camUp = cam->up();
    Quat aim = mouseAim->rotation();
    aim = engine::angleAxis(-vertical, camRight) * aim;
    aim = engine::angleAxis(horizontal, camUp) * aim;
    mouseAim->setRotation(aim);

    Vec3 aimForward = mouseAim->forward();
    Vec3 upVec = std::abs(aimForward.y) > kSteepAim ? cameraRig->up() : engine::vec::up;
    cameraRig->setRotation(Damp(cameraRig->rotation(), engine::lookRotation(aimForward, upVec),
                                camSmoothSpeed, engine::Time::deltaTime()));
}

void SkyrigController::UpdateCameraPos() {
    if (aircraft) object().setPosition(aircraft->position());
}

Quat SkyrigController::Damp(Quat a, Quat b, float lambda, float dt) {
    return engine::slerp(a, b, 1.f - std::exp(-lambda * dt));
}

Vec3 SkyrigController::fallbackAimPos() const { return object().forward() * aimDistance; }

}  // namespace Skyrig
