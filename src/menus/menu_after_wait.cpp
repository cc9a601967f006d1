#include "menus/menu_after_wait.h"

#include "platform/core/scene_manager.h"

namespace Skyrig {

void wait::onStart() { startRoutine(waait()); }

engine::Routine wait::waait() {
    co_await engine::WaitSeconds{waittime};
    engine::Scenes::load("Menu");
}

}  // namespace Skyrig
