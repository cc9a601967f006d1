/*
 * Copies Plane's position each frame; with Plane empty, the object stays put.
 */
#include "game/follow.h"

namespace Skyrig {

void follow::onFrame() {
    if (!Plane) return;
    object().setPosition(Plane->position());
}

}  // namespace Skyrig
