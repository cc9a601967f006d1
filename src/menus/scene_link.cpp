/*
 * Turns a button press into a scene load, with the target taken from a field the scene files can
 * set.
 */
#include "menus/scene_link.h"

#include "platform/core/scene_manager.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void SceneLink::registerType(engine::TypeRegistry& r) {
    r.type<SceneLink>("SceneLink").field("sceneName", &SceneLink::sceneName).operation("Open", &SceneLink::Open);
}

void SceneLink::Open() { engine::Scenes::load(sceneName); }

}  // namespace Skyrig
