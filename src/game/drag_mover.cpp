/*
 * Samples the pointer once a frame and applies the mouse axes once a physics step, with isTouching
 * carrying the held state between the two.
 */
#include "game/drag_mover.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void SwipeManager::registerType(engine::TypeRegistry& r) {
    r.type<SwipeManager>("SwipeManager")
        .field("controlSpeed", &SwipeManager::controlSpeed)
        .field("isTouching", &SwipeManager::isTouching)
        .field("touchPosX", &SwipeManager::touchPosX)
        .field("touchPosY", &SwipeManager::touchPosY)
        .field("direction", &SwipeManager::direction)
        .operation("GetInput", &SwipeManager::GetInput);
}

void SwipeManager::onFrame() { GetInput(); }

void SwipeManager::onPhysicsStep() {
    if (isTouching) {
        // With controlSpeed 10 and a 0.02 s step, an axis reading of 0.5 shifts the target 0.1
        // units; at the default speed of 0 a drag moves nothing.
        float step = controlSpeed * engine::Time::fixedDeltaTime();
        touchPosX += engine::Input::getAxis("Mouse X") * step;
        touchPosY += engine::Input::getAxis("Mouse Y") * step;
    }
    // Written every step, touching or not, so anything else moving the object is undone.
    engine::Vec3 p = object().position();
    // The target starts from the field values, not from where the object stands, so an undragged
    // object goes to (0, 0) unless the scene sets them.
    object().setPosition({touchPosX, touchPosY, p.z});
}

void SwipeManager::GetInput() { isTouching = engine::Input::getMouseButton(0); }

}  // namespace Skyrig
