/*
 * Turns a key press into a click on whichever button fits the pause state of the Point on the same
 * object.
 */
#include "game/pause_key.h"

#include "game/game_controller.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void PauseKey::registerType(engine::TypeRegistry& r) {
    r.type<PauseKey>("PauseKey")
        .field("pauseButton", &PauseKey::pauseButton)
        .field("resumeButton", &PauseKey::resumeButton);
}

void PauseKey::onFrame() {
    // Both keys going down in one frame still make a single click.
    if (engine::Input::getKeyDown(engine::Key::P) || engine::Input::getKeyDown(engine::Key::Escape))
        if (engine::Button* b = buttonThatApplies()) b->click();
    const Point* point = object().getComponent<Point>();
    // Repeated every frame of the pause, not just on the key press.
    if (point && point->paused()) engine::Input::freePointer();
}

engine::Button* PauseKey::buttonThatApplies() const {
    const Point* point = object().getComponent<Point>();
    // With no Point beside it the game counts as running, so pauseButton is chosen.
    engine::Button* b = (point && point->paused() ? resumeButton : pauseButton).get();
    return b && b->isActiveAndEnabled() && b->isUsable() ? b : nullptr;
}

}  // namespace Skyrig
