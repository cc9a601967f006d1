#pragma once
// An opening scene's delayed loader: 3.6 seconds (game time) after it starts it loads the
// scene named in NextSceneName in the background, replacing the opening scene.
#include <string>

#include "platform/core/behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class ZephSplashLoadNext : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    static constexpr float kDelaySeconds = 3.6f;

    std::string NextSceneName;

protected:
    void onStart() override;

public:
    void LoadNext();
};

}  // namespace Skyrig
