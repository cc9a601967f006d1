#pragma once
// Tells the behaviours of both sides about a pair of colliders that started touching. Runs
// after the physics step, so behaviours may do anything, including destroying or deactivating
// either object: every call is made through handles checked just before it, a side whose
// collider has left the world (deactivated, disabled, destroyed) is not told, and the other
// side is not told about a collider that has gone. Behaviours whose object is marked for
// destruction are not told (they get no more steps of any kind).
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class Collider;

struct ContactEvent {
    Handle<Collider> a;  // told first: a collider of a body, if only one side has one
    Handle<Collider> b;
    bool trigger = false;  // either collider is a trigger
    Vec3 point{0};
    Vec3 normalOnB{0};  // from b towards a
    Vec3 velocityA{0};  // the bodies' velocities before the step (0 for a static collider)
    Vec3 velocityB{0};
};

// Behaviours on a's object (and on its body's object, when that is another) hear about b,
// then those of b's side hear about a. Only active and enabled behaviours are told.
void dispatchContact(const ContactEvent& event);

}  // namespace engine
