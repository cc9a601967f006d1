/*
 * Registers ignoreslow by name, without fields, and gives it empty start and frame steps.
 */
#include "game/inert_slow_ignorer.h"

#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void ignoreslow::registerType(engine::TypeRegistry& r) {
    r.type<ignoreslow>("ignoreslow");
}

void ignoreslow::onStart() {}

void ignoreslow::onFrame() {}

}  // namespace Skyrig
