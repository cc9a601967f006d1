#pragma once
// What a behaviour hears in onCollisionEnter: the collider it ran into and how. The pointers
// are valid for the duration of the call.
#include "platform/core/math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    SceneObject* object = nullptr;   // the other collider's object (its tag names what was hit)
    RigidBody* rigidbody = nullptr;  // the other collider's body; null for a static collider
    Vec3 point{0};                   // a world point of the contact (the deepest one)
    Vec3 normal{0};                  // unit, from the other collider towards this one
    // The other body's velocity minus this one's just before the step that made the contact
    // (a static collider counts as still): how fast the other came at this one, m/s.
    Vec3 relativeVelocity{0};
};

}  // namespace engine
