/*
 * Asks the engine, at creation, to carry the object across scene loads.
 */
#include "menus/dont_destroy_on_reload.h"

#include "platform/core/scene_object.h"

namespace Skyrig {

void DontDestroyOnReload::onCreate() { object().keepAcrossLoads(); }

}  // namespace Skyrig
