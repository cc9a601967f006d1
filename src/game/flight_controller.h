#pragma once
// The flight controller and chase-camera rig. The player never steers the aircraft's surfaces:
// a dragged finger, the phone's tilt or the mouse turns an aim object, and the autopilot flies
// towards a point far along the aim. Every frame the controller turns the aim by the input and
// swings the camera rig smoothly after it; it keeps its own object (the rig root, parent of the
// aim and the camera rig) on the aircraft's position.
//
// Input is applied per frame, not per second: 100 pixels of finger movement in one frame turn
// the aim 10 degrees at the default gain, however long the frame was.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class SkyrigController : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> aircraft;   // the aircraft to follow
    engine::Handle<engine::SceneObject> mouseAim;   // its forward is the direction the player steers
    engine::Handle<engine::SceneObject> cameraRig;  // turned smoothly towards the aim
    engine::Handle<engine::SceneObject> cam;        // input turns the aim about its right and up axes
    bool useFixed = true;  // follow the aircraft at physics steps (true) or at frames (false)
    engine::Vec3 calibratedtilt{0, 0, 0};  // device acceleration (g) taken as the neutral tilt
    float camSmoothSpeed = 5.f;    // 1/s: the rig covers 1 - e^(-speed*dt) of its remaining turn
    float mouseSensitivity = 150.f;  // kept for the scenes; the mouse uses a fixed gain of 3
    float aimDistance = 500.f;     // of the aim point and the boresight point
    float Xsestivity = 0.1f;       // degrees per pixel, horizontal touch movement
    float Ysestivity = 0.075f;     // degrees per pixel, vertical touch movement
    float Invert = 1.f;            // 1 normal, -1 inverted: multiplies vertical touch and mouse input
    float UseTilt = 0.f;           // above 0: steer by tilting the phone
    bool showDebugInfo = false;    // debug markers exist only in a scene editor; none here
    engine::Vec3 frozenDirection{0, 0, 1};  // aim direction kept while the freeze key is held
    bool isMouseAimFrozen = false;

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

public:
    // The world point the autopilot flies towards.
    engine::Vec3 MouseAimPos() const;
    // The world point straight ahead of the aircraft.
    engine::Vec3 BoresightPos() const;
    engine::Vec3 GetFrozenMouseAimPos() const;

    // Takes the device's current acceleration as the neutral tilt.
    void Calibrate();
    // Turns the aim by this frame's input and the camera rig towards it.
    void RotateRig();
    // Moves the rig root to the aircraft's position; its rotation is left alone.
    void UpdateCameraPos();
    // Spherical interpolation from a towards b by 1 - e^(-lambda*dt): frame-rate independent.
    static engine::Quat Damp(engine::Quat a, engine::Quat b, float lambda, float dt);

private:
    // The aim point of a scene without an aim object: along the controller's forward, measured
    // from the world origin, not from the controller.
    engine::Vec3 fallbackAimPos() const;
};

}  // namespace Skyrig
