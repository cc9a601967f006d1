#pragma once
// Keeps its object at the aircraft's position each frame (the rotation is left alone), for
// things that travel with the player without turning with it, such as a weather effect.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class follow : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> Plane;  // the object to follow

protected:
    void onFrame() override;
};

}  // namespace Skyrig
