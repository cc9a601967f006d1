#pragma once
// The opening scene's loader: waittime seconds (game time) after it starts it loads "Menu".
#include "platform/core/behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class wait : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    float waittime = 5.f;

protected:
    void onStart() override;

public:
    engine::Routine waait();
};

}  // namespace Skyrig
