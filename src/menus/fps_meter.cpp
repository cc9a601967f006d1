#include "menus/fps_meter.h"

#include <cmath>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void FPSMeter::registerType(engine::TypeRegistry& r) {
    r.type<FPSMeter>("FPSMeter")
        .field("showFpsMeter", &FPSMeter::showFpsMeter)
        .field("fpsMeter", &FPSMeter::fpsMeter)
        .field("deltaTime", &FPSMeter::deltaTime);
}

void FPSMeter::onFrame() {
    if (engine::Input::getKeyDown(engine::Key::F3)) showFpsMeter = !showFpsMeter;
    if (!fpsMeter) return;
    if (!showFpsMeter) {
        fpsMeter->object().setActive(false);
        return;
    }
    fpsMeter->object().setActive(true);
    // A frame of held game time (the pause, a panel waiting for its button) says nothing of
    // the rate: the reading stays as it was rather than running off towards infinity.
    if (engine::Time::deltaTime() > 0.f) deltaTime += (engine::Time::deltaTime() - deltaTime) * kSmoothing;
    // "{0:0.} fps": the rate rounded to a whole number.
    const float rate = deltaTime > 0.f ? 1.f / deltaTime : 0.f;
    fpsMeter->text = std::to_string(static_cast<long long>(std::lround(rate))) + " fps";
}

}  // namespace Skyrig
