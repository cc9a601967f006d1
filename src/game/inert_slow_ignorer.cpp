#include "game/inert_slow_ignorer.h"

namespace Skyrig {

void ignoreslow::onStart() {}

void ignoreslow::onFrame() {}

}  // namespace Skyrig
