#include "platform/services/vibration.h"

namespace engine {

// A desktop has no vibration motor: the log line says one was asked for.
void DeviceVibration::vibrate() { LogVibration().vibrate(); }

}  // namespace engine
