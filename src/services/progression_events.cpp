/*
 * Both functions pass the same level constant and differ only in status, so a game's start and
 * fail share one level name.
 */
#include "services/progression_events.h"

#include "platform/services/services.h"

namespace Skyrig {

void sendProgressionStart() {
    engine::Services::analytics().addProgressionEvent(engine::ProgressionStatus::Start, ProgressionLevel);
}

void sendProgressionFail() {
    engine::Services::analytics().addProgressionEvent(engine::ProgressionStatus::Fail, ProgressionLevel);
}

}  // namespace Skyrig
