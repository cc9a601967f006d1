#include "game/demo/spinner.h"
#include "game/skyrig_controller.h"
#include "game_types.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void registerGameTypes(engine::TypeRegistry& r) {
    r.type<Demo::Spinner>("Spinner")
        .field("degreesPerSecond", &Demo::Spinner::degreesPerSecond)
        .field("blinkSeconds", &Demo::Spinner::blinkSeconds)
        .field("blinkTarget", &Demo::Spinner::blinkTarget);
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

}  // namespace Skyrig
