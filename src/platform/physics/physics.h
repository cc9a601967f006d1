#pragma once
// The game's facade over the physics world of the current engine: ray casts.
#include "platform/core/math.h"

namespace engine {

class Collider;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;  // the collider hit
    SceneObject* object = nullptr;  // its object
    Vec3 point{0};                  // world point where the ray met it
    Vec3 normal{0};                 // unit surface normal there, facing the ray
    float distance = 0.f;           // metres from the origin along the ray
};

namespace Physics {
// Casts a ray from `origin` along `direction` (need not be unit length) for up to
// `maxDistance` metres (infinity casts 1e6 m) and fills `out` with the nearest collider hit.
// Triggers are skipped unless `hitTriggers`. False when nothing is hit, the direction is zero,
// or the engine has no physics world.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& out, bool hitTriggers = false);
}  // namespace Physics

}  // namespace engine
