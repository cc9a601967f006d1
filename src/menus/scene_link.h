#pragma once
// A button's way to another scene: Open loads the scene named in sceneName at the end of the
// frame (the menu's link to the ad test screen, and that screen's way back).
#include <string>

#include "platform/core/behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class SceneLink : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    std::string sceneName;

    // Button.
    void Open();
};

}  // namespace Skyrig
