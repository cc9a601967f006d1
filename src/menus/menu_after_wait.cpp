/*
 * Starts a routine that sleeps for `waittime` and then loads the scene named "Menu".
 */
#include "menus/menu_after_wait.h"

#include "platform/core/scene_manager.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void wait::registerType(engine::TypeRegistry& r) {
    r.type<wait>("wait").field("waittime", &wait::waittime);
}

void wait::onStart() { startRoutine(waait()); }

engine::Routine wait::waait() {
    // Game time is counted, so a held game also holds back the load.
    co_await engine::WaitSeconds{waittime};
    engine::Scenes::load("Menu");
}

}  // namespace Skyrig
