#include "game_types.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void registerAudioLibraryTypes(engine::TypeRegistry& r) { (void)r; }

}  // namespace Skyrig
