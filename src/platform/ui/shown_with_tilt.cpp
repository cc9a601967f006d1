/*
 * Compares each listed object's own active flag with the sensor's presence every frame, writing
 * only on a difference.
 */
#include "platform/ui/shown_with_tilt.h"

#include "platform/input/input.h"

namespace engine {

void ShownWithTilt::onEnable() { apply(); }

void ShownWithTilt::onFrame() { apply(); }

void ShownWithTilt::apply() {
    const bool tilt = Input::hasAccelerometer();
    for (auto& o : objects)
        if (o && o->activeSelf() != tilt) o->setActive(tilt);
}

}  // namespace engine
