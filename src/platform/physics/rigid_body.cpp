/*
 * Passes the component's velocities, forces and setting changes to the physics world in
 * impl_->world, and tests that link before using it. While it is null, velocities are kept in
 * impl_ and the placement is read from the object, whereas forces and moves are dropped. Enabling
 * registers the body with the current world; disabling and destruction take it out.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/scene_object.h"
#include "platform/physics/physics_links.h"
#include "platform/physics/physics_world.h"

namespace engine {

RigidBody::RigidBody() : impl_(std::make_unique<Impl>()) {}

// onDisable has normally taken the body out already; this covers a body freed without it.
RigidBody::~RigidBody() {
    if (impl_->world) impl_->world->removeBody(*this);
}

void RigidBody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->addBody(*this);
}

void RigidBody::onDisable() {
    if (impl_->world) impl_->world->removeBody(*this);
}

// Setters write their field before calling this, because the world is handed the component and not
// the new value.
void RigidBody::settingsChanged() {
    if (impl_->world) impl_->world->bodySettingsChanged(*this);
}

void RigidBody::setMass(float m) {
    mass = m;
    settingsChanged();
}
void RigidBody::setDrag(float d) {
    drag = d;
    settingsChanged();
}
void RigidBody::setAngularDrag(float d) {
    angularDrag = d;
    settingsChanged();
}
void RigidBody::setUseGravity(bool g) {
    useGravity = g;
    settingsChanged();
}
void RigidBody::setKinematic(bool k) {
    isKinematic = k;
    settingsChanged();
}

Vec3 RigidBody::velocity() const { return impl_->world ? impl_->world->velocity(*this) : impl_->velocity; }

void RigidBody::setVelocity(Vec3 v) {
    if (impl_->world)
        impl_->world->setVelocity(*this, v);
    else
        impl_->velocity = v;
}

Vec3 RigidBody::angularVelocity() const {
    return impl_->world ? impl_->world->angularVelocity(*this) : impl_->angularVelocity;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (impl_->world)
        impl_->world->setAngularVelocity(*this, w);
    else
        impl_->angularVelocity = w;
}

void RigidBody::addForce(Vec3 worldForce, ForceMode mode) {
    if (impl_->world) impl_->world->push(*this, worldForce, mode, false);
}
// push takes world axes, so the local force is turned first. The object's rotation is used rather
// than rotation(), so a turn made by code counts even before the next step takes it in.
void RigidBody::addRelativeForce(Vec3 localForce, ForceMode mode) {
    if (impl_->world) impl_->world->push(*this, object().rotation() * localForce, mode, false);
}
void RigidBody::addTorque(Vec3 worldTorque, ForceMode mode) {
    if (impl_->world) impl_->world->push(*this, worldTorque, mode, true);
}
void RigidBody::addRelativeTorque(Vec3 localTorque, ForceMode mode) {
    if (impl_->world) impl_->world->push(*this, object().rotation() * localTorque, mode, true);
}

// Only a request: applyMoves carries it out in the next step and clears the flag, so of several
// calls before that step the last one wins. Position has its own flag, so both can be asked for
// together.
void RigidBody::moveRotation(Quat r) {
    if (!impl_->world) return;
    impl_->hasMoveRotation = true;
    impl_->moveRotation = glm::normalize(r);
}

void RigidBody::movePosition(Vec3 p) {
    if (!impl_->world) return;
    impl_->hasMovePosition = true;
    impl_->movePosition = p;
}

Vec3 RigidBody::position() const { return impl_->world ? impl_->world->position(*this) : object().position(); }
Quat RigidBody::rotation() const { return impl_->world ? impl_->world->rotation(*this) : object().rotation(); }

}  // namespace engine
