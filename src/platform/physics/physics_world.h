#pragma once
// The physics world: a Subsystem that owns the simulation (Bullet, behind this interface) and
// the bodies and colliders of one engine.
//
// Each physics step of the frame loop:
//   1. what code did since the last step is taken in: moved objects (bodies teleport, static
//      colliders and triggers follow their object), changed body fields, movePosition /
//      moveRotation;
//   2. the simulation advances by exactly that one fixed step, without sub-steps;
//   3. every body's placement is written to its object;
//   4. the contacts of the step are gathered, one per pair of colliders, and those of pairs
//      that started touching are kept; a trigger that a fast collider passed between the two
//      placements counts as touched in this step (trigger_sweep.h), so no speed skips a ring;
// and after the step (afterPhysicsStep) the kept contacts are told to the behaviours of both
// objects: onCollisionEnter, or onTriggerEnter when either collider is a trigger. A pair enters
// once and again only after it has separated.
//
// A world that was emptied (every body and collider gone, as at a scene load) starts afresh
// with the next one added: Bullet's broadphase and solver keep history of what they held, and
// a scene must play the same whatever scenes came before it in the process.
//
// Components find the world through current(): the world added to the current engine. Add
// the world to the engine before loading scenes; components enabled while there is none stay
// inert. If the world goes before the engine, the world takes itself out of the current
// engine and lets go of every component.
#include <cstddef>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/subsystem.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

namespace engine {

class Collider;

class PhysicsWorld : public Subsystem {
public:
    static constexpr float kDefaultGravity = -9.81f;  // m/s² along y

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world added to the current engine, or null.
    static PhysicsWorld* current();

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // See Physics::raycast.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& out, bool hitTriggers = false);

    void physicsStep(float fixedDeltaTime) override;
    void afterPhysicsStep() override;

    // Bodies and colliders in the simulation now (a body's colliders count one each).
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;

    struct Impl;

private:
    // The components register themselves and reach their simulated state through these.
    friend class RigidBody;
    friend class Collider;
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void bodySettingsChanged(RigidBody& body);
    Vec3 velocity(const RigidBody& body) const;
    void setVelocity(RigidBody& body, Vec3 v);
    Vec3 angularVelocity(const RigidBody& body) const;
    void setAngularVelocity(RigidBody& body, Vec3 w);
    void push(RigidBody& body, Vec3 worldAmount, ForceMode mode, bool torque);
    Vec3 position(const RigidBody& body) const;
    Quat rotation(const RigidBody& body) const;
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    // Before something joins: a new simulation in place of an emptied one.
    void restartIfEmptied();

    std::unique_ptr<Impl> impl_;
    bool inStep_ = false;  // between a step's start and its contacts told
};

}  // namespace engine
