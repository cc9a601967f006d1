#include "game/inert_time_bar.h"

namespace Skyrig {

void timeisup::onStart() {}

void timeisup::onFrame() {}

}  // namespace Skyrig
