#include "platform/scene_io/engine_types.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void registerRendererTypes(TypeRegistry& r) { (void)r; }

}  // namespace engine
