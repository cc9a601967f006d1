/*
 * Applies the choices held in Selectionmnu's static fields to a starting game, and paces the
 * interstitials. onStart() first copies the choices into this object, then sends the progression
 * event, then writes to the aircraft, Point, the controller and the audio listener. Each target is
 * optional: one that the scene does not provide is skipped and the others are still set. A choice
 * with an unlisted value leaves its target as it was.
 */
#include "menus/game_setup.h"

#include "services/ad_controller.h"

#include "game/aircraft_flight.h"
#include "game/flight_controller.h"
#include "game/game_controller.h"
#include "menus/aircraft_menu.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "services/progression_events.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

// The five imported choices are fields too, but onStart() overwrites them, so values given for
// them in a scene do not reach the game.
void loadSelection::registerType(engine::TypeRegistry& r) {
    // The game set-up, beside Point on the aircraft of "main".
    r.type<loadSelection>("loadSelection")
        .field("first", &loadSelection::first)
        .field("second", &loadSelection::second)
        .field("third", &loadSelection::third)
        .field("forth", &loadSelection::forth)
        .field("Fifth", &loadSelection::Fifth)
        .field("Sixth", &loadSelection::Sixth)
        .field("plane", &loadSelection::plane)
        .field("touch", &loadSelection::touch)
        .field("Skyrigcontroller", &loadSelection::Skyrigcontroller)
        .field("joystick", &loadSelection::joystick)
        .field("planeImport", &loadSelection::planeImport)
        .field("Controllersimport", &loadSelection::Controllersimport)
        .field("Muteimporter", &loadSelection::Muteimporter)
        .field("invertctr", &loadSelection::invertctr)
        .field("tiltctr", &loadSelection::tiltctr)
        .operation("showads", &loadSelection::showads);
}

void loadSelection::onStart() {
    // Read from the menu's copies, never from the store: a game plays what the menu chose.
    planeImport = Selectionmnu::PlaneType;
    Controllersimport = Selectionmnu::ControllerType;
    Muteimporter = Selectionmnu::MuteType;
    invertctr = Selectionmnu::InvertCtrl;
    tiltctr = Selectionmnu::TiltCtrl;
    // Sent ahead of the range check below, so it goes out even when no aircraft has been chosen.
    sendProgressionStart();

    // An aircraft outside 1..6 (none chosen yet in this process) leaves the scene's values.
    if (planeImport >= 1 && planeImport <= 6) {
        // Aircraft are numbered from 1 and rows from 0: aircraft 6 takes row 5, with thrust 2061
        // and 5.8 seconds per ring.
        const Aircraft& row = Aircrafts[planeImport - 1];
        if (engine::SceneObject* model = aircraftObject(planeImport)) model->setActive(true);
        if (plane)
            if (auto* flight = plane->getComponent<Demo::Flight>()) flight->thrust = row.thrust;
        // Point is looked up on this behaviour's own object, whereas Flight is looked up on
        // `plane`.
        if (auto* point = object().getComponent<Point>()) point->addtime = row.addtime;
    }

    // Null both when the handle is unset and when its object has no SkyrigController; the two
    // blocks that use it test for that.
    SkyrigController* controller = Skyrigcontroller ? Skyrigcontroller->getComponent<SkyrigController>() : nullptr;
    if (controller) {
        // The stored setting is a code, not a factor: 150 selects 0.07 and 0.04, and the two axes
        // do not grow in proportion from one step to the next.
        switch (Controllersimport) {
            case 100: controller->Xsestivity = 0.05f, controller->Ysestivity = 0.0235f; break;
            case 150: controller->Xsestivity = 0.07f, controller->Ysestivity = 0.04f; break;
            case 200: controller->Xsestivity = 0.09f, controller->Ysestivity = 0.07f; break;
            default: break;
        }
    }
    // The value reads as "sound on": 0 silences the listener and 1 gives full volume.
    if (Muteimporter == 0) engine::AudioListener::setVolume(0.f);
    if (Muteimporter == 1) engine::AudioListener::setVolume(1.f);
    if (controller) {
        // Invert takes a sign, 1 or -1, while UseTilt takes 0 or 1; a choice of 0 for invertctr
        // therefore changes nothing.
        if (invertctr == 1) controller->Invert = 1.f;
        if (invertctr == -1) controller->Invert = -1.f;
        if (tiltctr == 0) controller->UseTilt = 0.f;
        if (tiltctr == 1) controller->UseTilt = 1.f;
    }
}

void loadSelection::showads() {
    // The count starts at 1, so the first call finds an odd number and only raises it to 2; the
    // second call finds 2 and asks for the ad. Being process-wide, the count carries on across
    // scene loads.
    if (loadCount % 2 == 0) {
        if (auto* ads = GoogleAdMobController::Instance()) ads->ShowInterstitialAd();
        engine::log("AdShown");
    }
    ++loadCount;
}

// `number` must be 1..6, as the index is not checked here; onStart() calls it inside its range
// test. The result is null for an unset handle, so the caller tests it.
engine::SceneObject* loadSelection::aircraftObject(int number) const {
    const engine::Handle<engine::SceneObject>* models[] = {&first, &second, &third, &forth, &Fifth, &Sixth};
    return models[number - 1]->get();
}

}  // namespace Skyrig
