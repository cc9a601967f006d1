#pragma once
// Draws the flight controller's two points as screen markers: the boresight (straight ahead of
// the aircraft) and the aim point. Each marker is a UI rectangle on a screen-space canvas,
// where an element's world position is its position in pixels; a marker whose point is behind
// the camera or less than one unit in front of it is hidden.
#include "game/flight_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig::Demo {

class Hud : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<SkyrigController> skyrig;       // whose points are drawn
    engine::Handle<engine::RectTransform> boresight;  // marker for BoresightPos
    engine::Handle<engine::RectTransform> mousePos;   // marker for MouseAimPos
    engine::Handle<engine::Camera> playerCam;      // found on the controller's rig at creation

protected:
    void onCreate() override;
    void onFrame() override;

public:
    // Points nearer the camera than this (or behind it) have no marker.
    static constexpr float kMinMarkerDepth = 1.f;

    void SetReferenceSkyrig(SkyrigController* controller);
    void UpdateGraphics(SkyrigController& controller);

private:
    void place(engine::RectTransform& marker, engine::Vec3 worldPoint) const;
};

}  // namespace Skyrig::Demo
