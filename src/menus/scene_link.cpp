/*
 * The name is read at the press, not before.
 */
#include "menus/scene_link.h"

#include "platform/core/scene_manager.h"

namespace Skyrig {

void SceneLink::Open() { engine::Scenes::load(sceneName); }

}  // namespace Skyrig
