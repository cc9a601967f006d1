#include "game_types.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void registerMenuTypes(engine::TypeRegistry& r) { (void)r; }

}  // namespace Skyrig
