#pragma once
// Marks its object to survive scene loads for the rest of the process. Unlike the sound
// library it keeps no single instance: a scene that brings the object along again adds a copy.
#include "platform/core/behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class DontDestroyOnReload : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

protected:
    void onCreate() override;
};

}  // namespace Skyrig
