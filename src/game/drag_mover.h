#pragma once
// Moves its object in the x-y plane by dragging: while the primary pointer is held, the mouse
// axes move a target point, and every physics step the object is put there (its z is kept).
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class SwipeManager : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    float controlSpeed = 0.f;  // units per axis unit per second
    bool isTouching = false;   // the primary pointer (mouse button 0, or a touch) is held
    float touchPosX = 0.f;     // target x, world units
    float touchPosY = 0.f;     // target y, world units
    engine::Vec3 direction{0}; // kept for the scene; nothing reads it

protected:
    void onFrame() override;
    void onPhysicsStep() override;

public:
    // The same as the frame step: samples whether the pointer is held.
    void GetInput();
};

}  // namespace Skyrig
