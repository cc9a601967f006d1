#pragma once
// The more-games button's visibility, decided every frame from the active scene's name: in
// "main" only while the game-over menu "RetryMenu" is up; in "Menu" unless the settings panel
// "SettingMenu" or the information panel "infoMenu" is open; never in "Tutorial" or
// "ZephGamesSampleScene". Other scenes leave it as it is. A panel that is missing or inactive
// counts as closed.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class Moregamecontroller : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> moregamesbutton;

protected:
    void onFrame() override;
};

}  // namespace Skyrig
