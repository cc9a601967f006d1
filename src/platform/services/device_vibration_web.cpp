#include <emscripten/emscripten.h>

#include "platform/services/vibration.h"

namespace {

// 1 when the browser took the vibration, 0 when it has the call but refused, -1 when it has no
// motor to call or would refuse anyway: browsers allow vibrate() only once the player has
// touched the page, and say so on the console each time otherwise.
// clang-format off
EM_JS(int, skyrig_page_vibrate, (int milliseconds), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return -1;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return -1;
    return navigator.vibrate(milliseconds) ? 1 : 0;
});
// clang-format on

}  // namespace

namespace engine {

void DeviceVibration::vibrate() {
    if (skyrig_page_vibrate(kMilliseconds) < 0) LogVibration().vibrate();
}

}  // namespace engine
