#include "platform/services/vibration.h"

#include "platform/core/locator.h"
#include "platform/core/log.h"

namespace engine {

namespace {
LogVibration g_default;
}  // namespace

void LogVibration::vibrate() { log("vibrate"); }

void Vibration::vibrate() { backend().vibrate(); }

VibrationBackend& Vibration::backend() {
    VibrationBackend* b = Locator<VibrationBackend>::current();
    return b ? *b : g_default;
}

}  // namespace engine
