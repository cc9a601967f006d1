/*
 * Fills the given registry by passing it through five registration functions in turn.
 */
#include "platform/scene_io/engine_types.h"

namespace engine {

void registerEngineTypes(TypeRegistry& r) {
    registerPhysicsTypes(r);
    registerUiTypes(r);
    registerAudioTypes(r);
    registerRenderTypes(r);
    registerRendererTypes(r);
}

}  // namespace engine
