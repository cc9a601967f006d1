#include "menus/splash_background_load.h"

#include "platform/core/scene_manager.h"

namespace Skyrig {

void ZephSplashLoadNext::onStart() { callLater("LoadNext", kDelaySeconds, [this] { LoadNext(); }); }

void ZephSplashLoadNext::LoadNext() { engine::Scenes::loadInBackground(NextSceneName); }

}  // namespace Skyrig
