/*
 * Projects the controller's boresight and aim points through the rig's camera each frame and moves
 * the matching markers there. onCreate finds the camera, and without it or the controller, onFrame
 * draws nothing.
 */
#include "game/aim_markers.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig::Demo {

void Hud::registerType(engine::TypeRegistry& r) {
    r.type<Hud>("Hud")
        .field("skyrig", &Hud::skyrig)
        .field("boresight", &Hud::boresight)
        .field("mousePos", &Hud::mousePos);
}

void Hud::onCreate() {
    if (!skyrig) {
        // Returning here leaves playerCam empty, which onFrame checks before drawing.
        engine::logError(object().name() + ": Hud - Skyrig Controller not assigned!");
        return;
    }
    playerCam = skyrig->object().getComponentInChildren<engine::Camera>();
    if (!playerCam) engine::logError(object().name() + ": Hud - No camera found on assigned Skyrig Controller!");
}

void Hud::onFrame() {
    if (skyrig && playerCam) UpdateGraphics(*skyrig);
}

void Hud::SetReferenceSkyrig(SkyrigController* controller) { skyrig = controller; }

void Hud::UpdateGraphics(SkyrigController& controller) {
    if (!playerCam) return;
    // The markers are independent: an unassigned one is skipped and the other still drawn.
    if (boresight) place(*boresight, controller.BoresightPos());
    if (mousePos) place(*mousePos, controller.MouseAimPos());
}

void Hud::place(engine::RectTransform& marker, engine::Vec3 worldPoint) const {
    // x, y in pixels and z the depth in front of the camera.
    engine::Vec3 screenPoint = playerCam->worldToScreenPoint(worldPoint);
    marker.object().setPosition(screenPoint);
    // The test is strict, so depth 1 hides the marker and 1.5 shows it. It is repeated every
    // frame, which brings a hidden marker back.
    marker.object().setActive(screenPoint.z > kMinMarkerDepth);
}

}  // namespace Skyrig::Demo
