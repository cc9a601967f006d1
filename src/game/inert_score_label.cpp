#include "game/inert_score_label.h"

namespace Skyrig {

void Scorre::onStart() {}

void Scorre::onFrame() {}

}  // namespace Skyrig
