#pragma once
// A behaviour the scenes still attach to objects; its start and frame steps do nothing.
#include "platform/core/behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class ignoreslow : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace Skyrig
