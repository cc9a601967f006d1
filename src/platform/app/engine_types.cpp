/*
 * Passes the caller's registry through each registration function in turn; a new folder's scene
 * types need their own call here to be registered by this route.
 */
#include "platform/app/engine_types.h"

#include "platform/audio/audio_types.h"
#include "platform/effects/effects_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace engine {

void registerEngineTypes(TypeRegistry& r) {
    registerPhysicsTypes(r);
    registerUiTypes(r);
    registerEffectsTypes(r);
    registerAudioTypes(r);
    registerRenderTypes(r);
    registerRendererTypes(r);
}

}  // namespace engine
