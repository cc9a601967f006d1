/*
 * Tells the type registry which behaviours a scene can name, and ties each field or operation name
 * to a class member through a member pointer. registerGameTypes hands over each type in one
 * chained call, so a field or operation belongs to the type at the head of its chain. The quoted
 * names are what scene files use: a C++ member can be renamed without touching the scenes as long
 * as its string stays as it is. The land, ocean and traffic strips share the same two limits on
 * chunk length and count.
 */
#include "game/game_types.h"

#include "game/aim_markers.h"
#include "game/aircraft_flight.h"
#include "game/crossing_traffic.h"
#include "game/demo/spinner.h"
#include "game/drag_mover.h"
#include "game/flight_controller.h"
#include "game/flight_recorder.h"
#include "game/game_controller.h"
#include "game/game_over_stats.h"
#include "game/homing_rocket.h"
#include "game/inert_score_label.h"
#include "game/inert_slow_ignorer.h"
#include "game/inert_time_bar.h"
#include "game/land_spawner.h"
#include "game/ocean_spawner.h"
#include "game/pause_key.h"
#include "game/position_follower.h"
#include "game/start_countdown.h"
#include "game/traffic_spawner.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

namespace {
// A streamed strip holds this many chunks at once, each a template copy with its meshes and
// colliders: a few dozen is already far more than the camera's fog shows.
constexpr engine::FieldRange kChunkCount{1, 64};
// The lower limit keeps a strip advancing: TapuManager adds the length to zSpawn after each chunk,
// so a length of 0 would pile the chunks on one spot. With zSpawn 0, length 60 and 5 chunks, they
// stand at 0, 60, 120, 180 and 240, and the next goes to 300.
constexpr engine::FieldRange kChunkLength{1, 100000};  // metres
}  // namespace

// Odd spellings such as tapulenght are part of the scene format and have to stay letter for
// letter. The member pointers are formed in a free function, so the listed members must be
// accessible from outside their classes. For the land strip zSpawn is both the scene's start value
// and the running cursor, and chunks a scene lists in activetapus come before the laid ones,
// because spawnTapu appends.
void registerGameTypes(engine::TypeRegistry& r) {
    // World streaming and the small gameplay behaviours.
    r.type<TapuManager>("TapuManager")
        .field("TapuPrefab", &TapuManager::TapuPrefab)
        .field("zSpawn", &TapuManager::zSpawn)
        .field("tapulenght", &TapuManager::tapulenght, kChunkLength)
        .field("numberoftapu", &TapuManager::numberoftapu, kChunkCount)
        .field("activetapus", &TapuManager::activetapus)
        .field("playertransform", &TapuManager::playertransform)
        .field("deletedistance", &TapuManager::deletedistance)
        .field("newKindEvery", &TapuManager::newKindEvery);
    // Unlike the land and traffic strips, this one registers no deletedistance, so a scene has no
    // such value to set here.
    r.type<Oceanmanager>("Oceanmanager")
        .field("TapuPrefab", &Oceanmanager::TapuPrefab)
        .field("zSpawn", &Oceanmanager::zSpawn)
        .field("tapulenght", &Oceanmanager::tapulenght, kChunkLength)
        .field("numberoftapu", &Oceanmanager::numberoftapu, kChunkCount)
        .field("activetapus", &Oceanmanager::activetapus)
        .field("playertransform", &Oceanmanager::playertransform);
    // Each strip has its own zSpawn, length and count, so changing the traffic values in a scene
    // leaves land and ocean as they are.
    r.type<TrafficManager>("TrafficManager")
        .field("TapuPrefab", &TrafficManager::TapuPrefab)
        .field("zSpawn", &TrafficManager::zSpawn)
        .field("tapulenght", &TrafficManager::tapulenght, kChunkLength)
        .field("numberoftapu", &TrafficManager::numberoftapu, kChunkCount)
        .field("activetapus", &TrafficManager::activetapus)
        .field("playertransform", &TrafficManager::playertransform)
        .field("deletedistance", &TrafficManager::deletedistance)
        .field("Trafficmanage", &TrafficManager::Trafficmanage);
    // These numbers carry no FieldRange, so any limit that Crossing relies on has to be kept by
    // its own code.
    r.type<Crossing>("Crossing")
        .field("span", &Crossing::span)
        .field("speed", &Crossing::speed)
        .field("phase", &Crossing::phase);
    r.type<follow>("follow").field("Plane", &follow::Plane);
    // GetInput is registered as an operation, which makes it callable by name; the touch state is
    // registered as plain fields beside the controlSpeed setting.
    r.type<SwipeManager>("SwipeManager")
        .field("controlSpeed", &SwipeManager::controlSpeed)
        .field("isTouching", &SwipeManager::isTouching)
        .field("touchPosX", &SwipeManager::touchPosX)
        .field("touchPosY", &SwipeManager::touchPosY)
        .field("direction", &SwipeManager::direction)
        .operation("GetInput", &SwipeManager::GetInput);
    r.type<PauseKey>("PauseKey")
        .field("pauseButton", &PauseKey::pauseButton)
        .field("resumeButton", &PauseKey::resumeButton);
    // Scenes still attach this type, so its name has to stay known although it has no fields and
    // its steps are empty.
    r.type<Scorre>("Scorre");
    // The same holds here: the name alone is what the scenes need.
    r.type<ignoreslow>("ignoreslow");
    // timer and timerr are two separate fields one letter apart; swapping their strings would load
    // each value into the wrong member.
    r.type<Timer>("Timer")
        .field("timer", &Timer::timer)
        .field("settime", &Timer::settime)
        .field("remainingtime", &Timer::remainingtime)
        .field("startw", &Timer::startw)
        .field("timerr", &Timer::timerr)
        .field("bar", &Timer::bar)
        .field("plane", &Timer::plane)
        .field("played", &Timer::played);
    // A scene must set both handles, or onPhysicsStep returns without turning the rocket. With
    // turn left at its default of 0 it does not turn either.
    r.type<rocketscript>("rocketscript")
        .field("rockettarget", &rocketscript::rockettarget)
        .field("rocketrigidbody", &rocketscript::rocketrigidbody)
        .field("turn", &rocketscript::turn)
        .field("rocketvelocity", &rocketscript::rocketvelocity);
    // timebar, maxTime and timeLeft are also field names of Point. The two sets are independent,
    // and GameRecord watches Point's timeLeft for a time-out, not this one.
    r.type<timeisup>("timeisup")
        .field("timebar", &timeisup::timebar)
        .field("maxTime", &timeisup::maxTime)
        .field("timeLeft", &timeisup::timeLeft);
    // Each handle may be left unset: onFrame skips a missing label, and without point the newBest
    // mark is kept hidden. GameOverStats::registerType lists the same four fields, so a change to
    // one list belongs in the other.
    r.type<GameOverStats>("GameOverStats")
        .field("point", &GameOverStats::point)
        .field("best", &GameOverStats::best)
        .field("balance", &GameOverStats::balance)
        .field("newBest", &GameOverStats::newBest);
    // The game controller; its buttons are bound by name in the main scene.
    r.type<Point>("Point")
        .field("score", &Point::score)
        .field("displayScore", &Point::displayScore)
        .field("scoreUI", &Point::scoreUI)
        .field("coins", &Point::coins)
        .field("coinstext", &Point::coinstext)
        .field("explosion", &Point::explosion)
        .field("Retrymenu", &Point::Retrymenu)
        .field("moregamesbutton", &Point::moregamesbutton)
        .field("Joystick", &Point::Joystick)
        .field("Pbutton", &Point::Pbutton)
        .field("pausePanel", &Point::pausePanel)
        .field("pausedText", &Point::pausedText)
        .field("highscore", &Point::highscore)
        .field("Score2", &Point::Score2)
        .field("ScoreU", &Point::ScoreU)
        .field("timebar", &Point::timebar)
        .field("maxTime", &Point::maxTime)
        .field("timeLeft", &Point::timeLeft)
        .field("fst", &Point::fst)
        .field("snd", &Point::snd)
        .field("thr", &Point::thr)
        .field("frth", &Point::frth)
        .field("Fifth", &Point::Fifth)
        .field("sixth", &Point::sixth)
        .field("Panel", &Point::Panel)
        .field("skyrigcontoller", &Point::skyrigcontoller)
        .field("test", &Point::test)
        .field("yellow", &Point::yellow)
        .field("red", &Point::red)
        .field("boom", &Point::boom)
        .field("flame", &Point::flame)
        .field("flames", &Point::flames)
        .field("lastTime", &Point::lastTime)
        .field("addtime", &Point::addtime)
        .field("plane", &Point::plane)
        .field("maincanvas", &Point::maincanvas)
        .field("actualcoins", &Point::actualcoins)
        .field("newcointoupdate", &Point::newcointoupdate)
        .field("finish", &Point::finish)
        .field("button", &Point::button)
        .operation("Pause", &Point::Pause)
        .operation("Resume", &Point::Resume)
        .operation("reload", &Point::reload)
        .operation("menu", &Point::menu)
        .operation("showleaderboard", &Point::showleaderboard)
        .operation("Buttom", &Point::Buttom)
        .operation("AR350", &Point::AR350)
        .operation("Fx16", &Point::Fx16)
        .operation("Stark99", &Point::Stark99)
        .operation("Phoenix", &Point::Phoenix)
        .operation("mrpapar", &Point::mrpapar);
    // The class lives in Demo but its scene name has no prefix, so Spinner must not be given to
    // another type in this registry. Flight, Hud and FlightRecorder below follow the same pattern.
    r.type<Demo::Spinner>("Spinner")
        .field("degreesPerSecond", &Demo::Spinner::degreesPerSecond)
        .field("blinkSeconds", &Demo::Spinner::blinkSeconds)
        .field("blinkTarget", &Demo::Spinner::blinkTarget);
    // useFixed and UseTilt differ in the case of their first letter, and Xsestivity and Ysestivity
    // keep their spelling, so copy these strings exactly when editing a scene.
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
    // pitch, yaw and roll and the two override fields are registered beside tuning values such as
    // thrust, so a scene can carry a value for them too.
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
