/*
 * The backend is looked up on each call, so a newly installed one takes effect at the next
 * vibration.
 */
#include "platform/services/vibration.h"

#include "platform/core/locator.h"
#include "platform/core/log.h"

namespace engine {

namespace {
LogVibration g_logVibration;
}  // namespace

void LogVibration::vibrate() { log("vibrate"); }

void Vibration::vibrate() { backend().vibrate(); }

VibrationBackend& Vibration::backend() {
    VibrationBackend* b = Locator<VibrationBackend>::current();
    return b ? *b : g_logVibration;
}

}  // namespace engine
