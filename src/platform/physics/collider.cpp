#include "platform/physics/collider.h"

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace engine {

// onDisable has normally taken the collider out already; this covers one freed without it.
Collider::~Collider() {
    if (link_.world) link_.world->removeCollider(*this);
}

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->addCollider(*this);
}

void Collider::onDisable() {
    if (link_.world) link_.world->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (link_.world) link_.world->colliderChanged(*this);
}

void Collider::setTrigger(bool trigger) {
    isTrigger = trigger;
    shapeChanged();
}

void Collider::setCenter(Vec3 offset) {
    center = offset;
    shapeChanged();
}

RigidBody* Collider::attachedRigidbody() const {
    if (link_.world) return link_.body;
    // In no world: the body it would join, for code that asks before the physics runs.
    for (const SceneObject* o = &object(); o; o = o->parent())
        for (RigidBody* b : o->getComponents<RigidBody>())
            if (b->isActiveAndEnabled()) return b;
    return nullptr;
}

}  // namespace engine
