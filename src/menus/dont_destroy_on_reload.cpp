/*
 * Asks, as soon as the behaviour is created, for its object to be kept when another scene loads.
 */
#include "menus/dont_destroy_on_reload.h"

#include "platform/core/scene_object.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void DontDestroyOnReload::registerType(engine::TypeRegistry& r) {
    r.type<DontDestroyOnReload>("DontDestroyOnReload");
}

void DontDestroyOnReload::onCreate() { object().keepAcrossLoads(); }

}  // namespace Skyrig
