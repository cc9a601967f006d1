/*
 * Schedules a single delayed call at start, which then asks for the background load.
 */
#include "menus/splash_background_load.h"

#include "platform/core/scene_manager.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void ZephSplashLoadNext::registerType(engine::TypeRegistry& r) {
    r.type<ZephSplashLoadNext>("ZephSplashLoadNext")
        .field("NextSceneName", &ZephSplashLoadNext::NextSceneName)
        .operation("LoadNext", &ZephSplashLoadNext::LoadNext);
}

void ZephSplashLoadNext::onStart() { callLater("LoadNext", kDelaySeconds, [this] { LoadNext(); }); }

// Also registered as an operation, so a scene binding can reach it without the delay.
void ZephSplashLoadNext::LoadNext() { engine::Scenes::loadInBackground(NextSceneName); }

}  // namespace Skyrig
