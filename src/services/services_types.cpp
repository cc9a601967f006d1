#include "game_types.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void registerServiceTypes(engine::TypeRegistry& r) { (void)r; }

}  // namespace Skyrig
