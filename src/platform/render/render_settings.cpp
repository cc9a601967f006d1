/*
 * Finds the settings by a fresh search on each call and caches nothing; null covers both no engine
 * and none enabled.
 */
#include "platform/render/render_settings.h"

#include "platform/core/engine.h"

namespace engine {

const RenderSettings* RenderSettings::active() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    for (RenderSettings* s : e->findObjectsOfType<RenderSettings>())
        if (s->enabled()) return s;
    return nullptr;
}

}  // namespace engine
