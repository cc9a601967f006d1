/*
 * Forwards ray casts to the current engine's physics world; without one the answer is false and
 * `out` stays untouched.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace engine::Physics {

bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& out, bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w && w->raycast(origin, direction, maxDistance, out, hitTriggers);
}

}  // namespace engine::Physics
