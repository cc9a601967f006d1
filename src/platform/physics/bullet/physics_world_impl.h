#pragma once
// The physics world's state over Bullet, private to the physics folder. The components reach
// it through PhysicsWorld's private interface (physics_world.cpp); its work is in
//   collider_placement.cpp  colliders into and out of the simulation, and onto bodies;
//   body_building.cpp       a body's shape, mass, damping and sweep from its parts and fields;
//   placement_sync.cpp      scene placements into Bullet before a step, bodies' back after it;
// with the shapes built by shape_builder, the pairs chosen by pair_filter, the contacts
// gathered by contact_gatherer and the triggers fast colliders passed found by trigger_sweep.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/bullet/contact_gatherer.h"
#include "platform/physics/bullet/dynamics_world.h"
#include "platform/physics/bullet/pair_filter.h"
#include "platform/physics/bullet/physics_records.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace engine {

class SceneObject;

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& s);

    PhysicsWorld& self;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<BodyRecord*> dirtyBodies;
    ContactGatherer contacts;
    ContactTracker::Id nextId = 1;
    Vec3 gravity{0, kDefaultGravity, 0};
    float stepSeconds = 0.02f;
    bool wakeAll = false;  // the ground changed: bodies asleep on it must look again
    std::size_t triggerObjects = 0;  // triggers in Bullet: with none, no sweep can meet one
    bool used = false;  // something was added: empty again, the simulation is no longer as new

    // Colliders (collider_placement.cpp).
    // The record of the body the collider belongs to in this world, or null.
    BodyRecord* bodyFor(const Collider& c) const;
    // Puts the collider into the simulation as part of `body`, or static without one.
    void place(ColliderRecord& r, BodyRecord* body);
    // Takes the collider out of the simulation (it stays registered).
    void unplace(ColliderRecord& r);
    // Takes the collider out and forgets it.
    void dropCollider(ColliderRecord& r);
    // Re-places every collider under `top` whose body is no longer the one it is placed with.
    void reattachUnder(SceneObject& top);

    // Bodies (body_building.cpp).
    void markDirty(BodyRecord& b);
    void takeOut(BodyRecord& b);
    void rebuildDirty();
    void rebuild(BodyRecord& b);
    void tune(BodyRecord& b);
    // The component's fields differ from those given to Bullet (checked every step).
    bool settingsDiffer(const BodyRecord& b) const {
        const RigidBody& rb = *b.body;
        return rb.mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
               rb.useGravity != b.useGravity || b.dampingStep != stepSeconds;
    }
    void settingsChanged(BodyRecord& b);

    // Each step (placement_sync.cpp).
    // Takes in what code did since the last step.
    void takeInChanges();
    // Takes in what code did, applies the moves asked for, advances Bullet by exactly one step
    // of `dt` and writes the bodies' placements to their objects.
    void step(float dt);
};

}  // namespace engine
