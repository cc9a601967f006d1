#pragma once
// What a RigidBody holds of the physics world it is in. The world sets the links; the body
// keeps its own values while it is in no world. The record itself is defined with the
// simulation's other records (bullet/physics_records.h).
#include "platform/core/math.h"
#include "platform/physics/rigid_body.h"

namespace engine {

class PhysicsWorld;
struct BodyRecord;

struct RigidBody::Impl {
    PhysicsWorld* world = nullptr;  // the world it registered with (null: none)
    BodyRecord* record = nullptr;   // its entry there
    // Velocities read and set while the body is in no world.
    Vec3 velocity{0};
    Vec3 angularVelocity{0};
    // Moves asked for since the last step.
    bool hasMovePosition = false;
    Vec3 movePosition{0};
    bool hasMoveRotation = false;
    Quat moveRotation{1, 0, 0, 0};
};

}  // namespace engine
