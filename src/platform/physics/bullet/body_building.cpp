// A body in Bullet: its shape from its parts, and its mass, inertia, damping, gravity and
// fast-motion sweep from the component's fields.
#include <algorithm>

#include "platform/physics/bullet/damping.h"
#include "platform/physics/bullet/physics_world_impl.h"
#include "platform/physics/rigid_body.h"

namespace engine {

namespace {

constexpr float kMinMass = 1e-7f;
// A body with no collider turns like a sphere of this radius (metres).
constexpr float kBareBodyRadius = 0.5f;

}  // namespace

void PhysicsWorld::Impl::markDirty(BodyRecord& b) {
    if (b.dirty) return;
    b.dirty = true;
    dirtyBodies.push_back(&b);
    takeOut(b);  // Bullet must not step it while its parts change
}

void PhysicsWorld::Impl::takeOut(BodyRecord& b) {
    if (!b.inBullet) return;
    world.removeRigidBody(b.rigid.get());
    b.inBullet = false;
}

void PhysicsWorld::Impl::rebuildDirty() {
    auto list = std::move(dirtyBodies);
    dirtyBodies.clear();
    for (BodyRecord* b : list)
        if (b->dirty) rebuild(*b);
}

// Builds the body's shape from its parts, sets everything from the component and puts it
// (back) into Bullet.
void PhysicsWorld::Impl::rebuild(BodyRecord& b) {
    b.dirty = false;
    takeOut(b);
    btRigidBody& rigid = *b.rigid;
    std::vector<ColliderRecord*> parts;
    for (ColliderRecord* m : b.members)
        if (m->role == ColliderRecord::Role::Part) parts.push_back(m);
    b.hasParts = !parts.empty();
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    if (parts.size() == 1 && shapePose(*parts[0]) == btTransform::getIdentity()) {
        parts[0]->childIndex = -1;
        shape = parts[0]->shape.get();
    } else {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            parts[i]->childIndex = static_cast<int>(i);
            compound->addChildShape(shapePose(*parts[i]), parts[i]->shape.get());
        }
        shape = compound.get();
    }
    rigid.setCollisionShape(shape);
    b.compound = std::move(compound);  // the old one goes only now that nothing uses it

    b.kinematic = b.body->isKinematic;
    int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    tune(b);
    const int group = b.kinematic ? kKinematicGroup : kMovingGroup;
    world.addRigidBody(&rigid, group, maskOf(group));
    b.inBullet = true;
    rigid.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rigid.setDeactivationTime(0);
}

// Mass, inertia, damping, gravity and the fast-motion sweep, from the component.
void PhysicsWorld::Impl::tune(BodyRecord& b) {
    RigidBody& rb = *b.body;
    btRigidBody& rigid = *b.rigid;
    b.mass = rb.mass;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.useGravity = rb.useGravity;
    const int flags = rigid.getCollisionFlags();
    if (b.kinematic) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float mass = rb.mass >= kMinMass ? rb.mass : kMinMass;
        btVector3 inertia(0, 0, 0);
        if (b.hasParts) {
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        } else {
            const float i = 0.4f * mass * kBareBodyRadius * kBareBodyRadius;
            inertia.setValue(i, i, i);
        }
        rigid.setMassProps(mass, inertia);
    }
    rigid.setCollisionFlags(flags);  // setMassProps marks a massless body static; ours is kinematic
    rigid.updateInertiaTensor();
    b.dampingStep = stepSeconds;
    const StepDamping linear = stepDamping(rb.drag, stepSeconds);
    const StepDamping angular = stepDamping(rb.angularDrag, stepSeconds);
    rigid.setDamping(linear.bullet, angular.bullet);
    b.linearFactor = linear.factor;
    b.angularFactor = angular.factor;
    rigid.setGravity(rb.useGravity && !b.kinematic ? bt(gravity) : btVector3(0, 0, 0));
    // A body moving more than half its thickness in a step is swept, so it cannot pass
    // through thin ground or walls.
    if (!b.kinematic && b.hasParts) {
        btVector3 lo, hi;
        rigid.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        const float thinnest = std::min({extent.x(), extent.y(), extent.z()});
        rigid.setCcdMotionThreshold(0.5f * thinnest);
        rigid.setCcdSweptSphereRadius(0.4f * thinnest);
    } else {
        rigid.setCcdMotionThreshold(0);
    }
    rigid.activate(true);
}

void PhysicsWorld::Impl::settingsChanged(BodyRecord& b) {
    if (b.body->isKinematic != b.kinematic) {
        // Static shapes may join or leave, and Bullet's pairs change: place everything again.
        b.kinematic = b.body->isKinematic;
        auto members = b.members;
        for (ColliderRecord* m : members) place(*m, &b);
        markDirty(b);
        rebuildDirty();
    } else if (settingsDiffer(b)) {
        tune(b);
    }
}

}  // namespace engine
