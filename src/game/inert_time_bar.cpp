/*
 * Registers timeisup with its three fields, so scene values for them have a place to go, while its
 * steps stay empty.
 */
#include "game/inert_time_bar.h"

#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void timeisup::registerType(engine::TypeRegistry& r) {
    r.type<timeisup>("timeisup")
        .field("timebar", &timeisup::timebar)
        .field("maxTime", &timeisup::maxTime)
        .field("timeLeft", &timeisup::timeLeft);
}

void timeisup::onStart() {}

void timeisup::onFrame() {}

}  // namespace Skyrig
