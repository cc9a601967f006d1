#pragma once
// The menus' own wiring for a button: Switch shows the objects in `show` and hides those in
// `hide`. The settings buttons switch their state marks with it, and the panels' open and
// close buttons their panels; the behaviours they call change no mark themselves.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class ObjectSwitch : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    std::vector<engine::Handle<engine::SceneObject>> show;
    std::vector<engine::Handle<engine::SceneObject>> hide;

    // Hides first, so an object named in both ends up shown.
    void Switch();
};

}  // namespace Skyrig
