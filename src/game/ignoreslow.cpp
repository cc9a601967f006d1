/*
 * Leaves both engine steps empty, so attaching it changes nothing.
 */
#include "game/ignoreslow.h"

namespace Skyrig {

void ignoreslow::onStart() {}

void ignoreslow::onFrame() {}

}  // namespace Skyrig
