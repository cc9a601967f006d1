#include "game/position_follower.h"

namespace Skyrig {

void follow::onFrame() {
    if (!Plane) return;
    object().setPosition(Plane->position());
}

}  // namespace Skyrig
