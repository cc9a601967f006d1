#pragma once
// Keeps its object (a developer's button: the ad test screen's, the game-over menu's AD and
// BANNER) out of the players' game: the object is switched off whenever it would show, unless
// the deployment setting developer.tools is "true" (config/deployment.json has it false; a
// developer's build or `--set developer.tools=true` turns it on).
#include "platform/core/behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class DeveloperOnly : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    static constexpr const char* kSetting = "developer.tools";
    // Whether this deployment shows developers' material.
    static bool shown();

protected:
    void onEnable() override;
};

}  // namespace Skyrig
