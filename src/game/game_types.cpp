#include "game/demo/spinner.h"
#include "game/flight.h"
#include "game/flight_recorder.h"
#include "game/hud.h"
#include "game/skyrig_controller.h"
#include "game/follow.h"
#include "game/ignoreslow.h"
#include "game/oceanmanager.h"
#include "game/scorre.h"
#include "game/swipe_manager.h"
#include "game/tapu_manager.h"
#include "game/traffic_manager.h"
#include "game_types.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void registerGameTypes(engine::TypeRegistry& r) {
    // World streaming and the small gameplay behaviours.
    r.type<TapuManager>("TapuManager")
        .field("TapuPrefab", &TapuManager::TapuPrefab)
        .field("zSpawn", &TapuManager::zSpawn)
        .field("tapulenght", &TapuManager::tapulenght)
        .field("numberoftapu", &TapuManager::numberoftapu)
        .field("activetapus", &TapuManager::activetapus)
        .field("playertransform", &TapuManager::playertransform)
        .field("deletedistance", &TapuManager::deletedistance);
    r.type<Oceanmanager>("Oceanmanager")
        .field("TapuPrefab", &Oceanmanager::TapuPrefab)
        .field("zSpawn", &Oceanmanager::zSpawn)
        .field("tapulenght", &Oceanmanager::tapulenght)
        .field("numberoftapu", &Oceanmanager::numberoftapu)
        .field("activetapus", &Oceanmanager::activetapus)
        .field("playertransform", &Oceanmanager::playertransform);
    r.type<TrafficManager>("TrafficManager")
        .field("TapuPrefab", &TrafficManager::TapuPrefab)
        .field("zSpawn", &TrafficManager::zSpawn)
        .field("tapulenght", &TrafficManager::tapulenght)
        .field("numberoftapu", &TrafficManager::numberoftapu)
        .field("activetapus", &TrafficManager::activetapus)
        .field("playertransform", &TrafficManager::playertransform)
        .field("deletedistance", &TrafficManager::deletedistance)
        .field("Trafficmanage", &TrafficManager::Trafficmanage);
    r.type<follow>("follow").field("Plane", &follow::Plane);
    r.type<SwipeManager>("SwipeManager")
        .field("controlSpeed", &SwipeManager::controlSpeed)
        .field("isTouching", &SwipeManager::isTouching)
        .field("touchPosX", &SwipeManager::touchPosX)
        .field("touchPosY", &SwipeManager::touchPosY)
        .field("direction", &SwipeManager::direction)
        .operation("GetInput", &SwipeManager::GetInput);
    r.type<Scorre>("Scorre");
    r.type<ignoreslow>("ignoreslow");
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
    r.type<Demo::Flight>("Flight")
        .field("controller", &Demo::Flight::controller)
        .field("thrust", &Demo::Flight::thrust)
        .field("turnTorque", &Demo::Flight::turnTorque)
        .field("forceMult", &Demo::Flight::forceMult)
        .field("insSpeedpersecond", &Demo::Flight::insSpeedpersecond)
        .field("sensitivity", &Demo::Flight::sensitivity)
        .field("aggressiveTurnAngle", &Demo::Flight::aggressiveTurnAngle)
        .field("pitch", &Demo::Flight::pitch)
        .field("yaw", &Demo::Flight::yaw)
        .field("roll", &Demo::Flight::roll)
        .field("rollOverride", &Demo::Flight::rollOverride)
        .field("pitchOverride", &Demo::Flight::pitchOverride);
    r.type<Demo::Hud>("Hud")
        .field("skyrig", &Demo::Hud::skyrig)
        .field("boresight", &Demo::Hud::boresight)
        .field("mousePos", &Demo::Hud::mousePos);
    r.type<Demo::FlightRecorder>("FlightRecorder").field("aircraft", &Demo::FlightRecorder::aircraft);
}

}  // namespace Skyrig
