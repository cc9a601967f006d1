#pragma once
// A homing rocket: every physics step it turns towards its target by at most `turn` degrees,
// through its physics body. Nothing here pushes it forward; its body's own motion does.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class rocketscript : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> rockettarget;  // what the rocket homes on
    engine::Handle<engine::RigidBody> rocketrigidbody;  // the rocket's own body
    float turn = 0.f;            // degrees per physics step
    float rocketvelocity = 0.f;  // kept for the scene; nothing reads it

protected:
    void onPhysicsStep() override;
};

}  // namespace Skyrig
