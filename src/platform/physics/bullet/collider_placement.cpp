// Colliders into and out of the simulation: static, a trigger, a part of a body's shape or a
// body's trigger (see physics_records.h).
#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet/physics_world_impl.h"
#include "platform/physics/bullet/shape_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_links.h"

namespace engine {

// Climbs from the collider's own object through its parents and returns the first body registered
// with this world, so a body on the same object wins over one higher up. Null makes the collider a
// static one in place().
BodyRecord* PhysicsWorld::Impl::bodyFor(const Collider& c) const {
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        for (RigidBody* b : o->getComponents<RigidBody>())
            if (b->impl()->world == &self && b->impl()->record) return b->impl()->record;
    return nullptr;
}

// Undoes place() for any role, and does no harm to a record that was never placed. It also erases
// the record from the body's member list, so a caller looping over that list must loop over a
// copy. The shape itself stays with the record.
void PhysicsWorld::Impl::unplace(ColliderRecord& r) {
    if (r.object) {
        if (r.trigger) --triggerObjects;
        // Bullet's world holds a plain pointer, so the object has to leave it before reset()
        // destroys the object.
        world.removeCollisionObject(r.object.get());
        r.object.reset();
        if (!r.body) wakeAll = true;
    }
    if (r.body) {
        BodyRecord& b = *r.body;
        std::erase(b.members, &r);
        if (r.role == ColliderRecord::Role::Part) markDirty(b);
    }
    r.body = nullptr;
    r.tag.body = nullptr;
    r.role = ColliderRecord::Role::Out;
    r.collider->link().body = nullptr;
    r.collider->link().inSimulation = false;
}

// Starts from unplace(), so it serves both a new record and one whose body or settings changed. A
// collider that ends as LeftOut still stays in its body's member list, so it is found again when
// the body goes.
void PhysicsWorld::Impl::place(ColliderRecord& r, BodyRecord* body) {
    unplace(r);
    Collider& c = *r.collider;
    r.body = body;
    r.tag.body = body;
    c.link().body = body ? body->body : nullptr;
    Vec3 scale{1};
    if (body) {
        body->members.push_back(&r);
        placementOnBody(c.object(), body->body->object(), r.placedPosition, r.placedRotation, r.placedScale);
        scale = r.placedScale;
    } else {
        r.placedPosition = c.object().position();
        r.placedRotation = c.object().rotation();
        r.placedScale = c.object().lossyScale();
        scale = r.placedScale;
    }
    // The scale has to go into the shape here, because shapePose() carries only position and
    // rotation.
    if (!buildShape(r, scale)) {
        r.role = ColliderRecord::Role::LeftOut;
        return;
    }
    if (body) r.poseOnBody = shapePose(r);
    if (body && !r.trigger) {
        if (r.concave && !body->kinematic) {
            logWarning(concat(describe(c, c.shape() == ColliderShape::Mesh ? "MeshCollider" : "HeightFieldCollider"),
                              ": a body the simulation moves cannot have a static shape; it is left out"));
            r.role = ColliderRecord::Role::LeftOut;
            return;
        }
        // A part gets no collision object of its own; it takes effect when the dirty body's shape
        // is rebuilt.
        r.role = ColliderRecord::Role::Part;
        c.link().inSimulation = true;
        markDirty(*body);
        return;
    }
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    r.object->setUserPointer(&r.tag);
    int flags = r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    int group = kStaticGroup;
    if (body) {
        // A body's trigger: moved with the body every step.
        r.role = ColliderRecord::Role::BodyTrigger;
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        group = kBodyTriggerGroup;
        // For an unrotated body at (10, 0, 0) and a trigger placed at (0, 1, 0) with no offset,
        // this gives (10, 1, 0).
        r.object->setWorldTransform(body->rigid->getWorldTransform() * shapePose(r));
    } else {
        r.role = ColliderRecord::Role::Static;
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        group = r.trigger ? kStaticTriggerGroup : kStaticGroup;
        r.object->setWorldTransform(shapePose(r));
        wakeAll = true;
    }
    r.object->setCollisionFlags(flags);
    world.addCollisionObject(r.object.get(), group, maskOf(group));
    if (r.trigger) ++triggerObjects;
    // Statics sleep (Bullet skips pairs where both sleep); a body's triggers stay awake.
    r.object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.updateSingleAabb(r.object.get());
    c.link().inSimulation = true;
}

void PhysicsWorld::Impl::dropCollider(ColliderRecord& r) {
    unplace(r);
    contacts.forget(r.id);
    Collider::Link& link = r.collider->link();
    link = Collider::Link{};
    const std::size_t i = r.index;
    // The last record fills the gap: with five colliders, dropping index 1 moves the record at 4
    // to 1. pop_back() then destroys r, so its id and link are dealt with above.
    colliders[i].swap(colliders.back());
    colliders[i]->index = i;
    colliders.pop_back();
}

// Only colliders whose nearest body has changed are placed again. The body's link must already be
// set or cleared, since bodyFor() reads it, and the caller runs rebuildDirty() afterwards.
void PhysicsWorld::Impl::reattachUnder(SceneObject& top) {
    for (Collider* c : top.getComponentsInChildren<Collider>()) {
        ColliderRecord* r = c->link().world == &self ? c->link().record : nullptr;
        if (!r) continue;
        BodyRecord* want = bodyFor(*c);
        if (want != r->body) place(*r, want);
    }
}

}  // namespace engine
