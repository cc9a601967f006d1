/*
 * Both steps are empty, so this behaviour does nothing at start or per frame.
 */
#include "game/scorre.h"

namespace Skyrig {

void Scorre::onStart() {}

void Scorre::onFrame() {}

}  // namespace Skyrig
