/*
 * Both overrides have empty bodies, so timeLeft is not counted down here.
 */
#include "game/timeisup.h"

namespace Skyrig {

void timeisup::onStart() {}

void timeisup::onFrame() {}

}  // namespace Skyrig
