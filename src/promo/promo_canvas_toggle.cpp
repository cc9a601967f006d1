/*
 * Switches the canvas component on its own object, looking it up at each call; without a canvas it
 * logs a warning and changes nothing.
 */
#include "promo/promo_canvas_toggle.h"

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void ToggleZephGames::registerType(engine::TypeRegistry& r) {
    r.type<ToggleZephGames>("ToggleZephGames");
}

void ToggleZephGames::SetCanvasActive(bool setActive) {
    if (auto* canvas = object().getComponent<engine::Canvas>()) canvas->setEnabled(setActive);
    else engine::logWarning("ToggleZephGames: no canvas on " + object().name());
}

}  // namespace Skyrig
