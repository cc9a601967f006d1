#pragma once
// Keeps the first active object tagged "EditorOnly" active, and hides it on request. The
// search sees active objects only, so once hidden the object is not found again and stays
// hidden until something else shows it.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class moregames : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    // Bound to a button in the scene.
    void disablebutton();

protected:
    void onStart() override;
    void onFrame() override;

private:
    void keepShown();
    engine::Handle<engine::SceneObject> button;
};

}  // namespace Skyrig
