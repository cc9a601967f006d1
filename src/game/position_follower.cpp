/*
 * Copies Plane's position to its own object each frame; with no Plane the object stays put.
 */
#include "game/position_follower.h"

#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void follow::registerType(engine::TypeRegistry& r) {
    r.type<follow>("follow").field("Plane", &follow::Plane);
}

void follow::onFrame() {
    if (!Plane) return;
    object().setPosition(Plane->position());
}

}  // namespace Skyrig
