#include "promo/promo_canvas_toggle.h"

#include "platform/core/log.h"
#include "platform/ui/canvas.h"

namespace Skyrig {

void ToggleZephGames::SetCanvasActive(bool setActive) {
    if (auto* canvas = object().getComponent<engine::Canvas>()) canvas->setEnabled(setActive);
    else engine::logWarning("ToggleZephGames: no canvas on " + object().name());
}

}  // namespace Skyrig
