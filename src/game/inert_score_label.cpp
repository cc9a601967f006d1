/*
 * Registers Scorre by name, without fields, and gives it empty start and frame steps.
 */
#include "game/inert_score_label.h"

#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void Scorre::registerType(engine::TypeRegistry& r) {
    r.type<Scorre>("Scorre");
}

void Scorre::onStart() {}

void Scorre::onFrame() {}

}  // namespace Skyrig
