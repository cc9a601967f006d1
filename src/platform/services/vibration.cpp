#include "platform/services/vibration.h"

#include "platform/core/log.h"

namespace engine {

namespace {
LogVibration g_default;
VibrationBackend* g_backend = nullptr;
}  // namespace

void LogVibration::vibrate() { log("vibrate"); }

void Vibration::vibrate() { backend().vibrate(); }

VibrationBackend* Vibration::install(VibrationBackend* b) {
    VibrationBackend* previous = g_backend;
    g_backend = b;
    return previous;
}

VibrationBackend& Vibration::backend() { return g_backend ? *g_backend : g_default; }

}  // namespace engine
