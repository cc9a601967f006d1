// Scene placements into Bullet before each step (objects moved by code, parts re-placed on
// their bodies, moves asked for), and the bodies' placements back to their objects after it.
#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/bullet/physics_world_impl.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_links.h"
#include "platform/physics/rigid_body.h"

namespace engine {

namespace {

// A part or trigger whose placement on the body changed (or that left the body's tree) is
// placed again.
bool placedAsNow(const ColliderRecord& m, const SceneObject& top) {
    Vec3 p, s;
    Quat q;
    return placementOnBody(m.collider->object(), top, p, q, s) && p == m.placedPosition && q == m.placedRotation &&
           s == m.placedScale;
}

void checkParts(PhysicsWorld::Impl& w, BodyRecord& b) {
    const SceneObject& top = b.body->object();
    const bool allPlaced = std::all_of(b.members.begin(), b.members.end(),
                                       [&](const ColliderRecord* m) { return placedAsNow(*m, top); });
    if (allPlaced) return;
    auto members = b.members;
    for (ColliderRecord* m : members)
        if (!placedAsNow(*m, top)) w.place(*m, w.bodyFor(*m->collider));
}

// A body's triggers go where the body is.
void placeBodyTriggers(btCollisionWorld& world, BodyRecord& b) {
    for (ColliderRecord* m : b.members) {
        if (m->role != ColliderRecord::Role::BodyTrigger) continue;
        m->object->setWorldTransform(b.rigid->getWorldTransform() * shapePose(*m));
        world.updateSingleAabb(m->object.get());
    }
}

// Moves asked for by movePosition / moveRotation.
void applyMoves(std::vector<std::unique_ptr<BodyRecord>>& bodies, float dt) {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        RigidBody::Impl& link = *b.body->impl();
        btRigidBody& rigid = *b.rigid;
        const btVector3 from = rigid.getWorldTransform().getOrigin();
        // A kinematic body's move is part of the step's motion; others are simply put there.
        if (b.kinematic) b.stepStart = rigid.getWorldTransform();
        const bool moving = link.hasMovePosition || link.hasMoveRotation;
        if (moving) {
            btTransform t = rigid.getWorldTransform();
            if (link.hasMovePosition) t.setOrigin(bt(link.movePosition));
            if (link.hasMoveRotation) t.setRotation(bt(link.moveRotation));
            link.hasMovePosition = link.hasMoveRotation = false;
            rigid.setWorldTransform(t);
            // A kinematic body keeps its last pose as the start of the move, so Bullet gives it
            // the velocity of the move; others are simply put there.
            if (!b.kinematic) rigid.setInterpolationWorldTransform(t);
            rigid.activate(true);
            b.movedThisStep = true;
        }
        if (!b.kinematic) b.stepStart = rigid.getWorldTransform();
        if (!b.kinematic)
            b.velocityBefore = fromBt(rigid.getLinearVelocity());
        else
            b.velocityBefore = moving ? fromBt(rigid.getWorldTransform().getOrigin() - from) / dt : Vec3(0);
    }
}

// The bodies' placements to their objects.
void writeBack(std::vector<std::unique_ptr<BodyRecord>>& bodies) {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        const btTransform& t = b.rigid->getWorldTransform();
        const Vec3 p = fromBt(t.getOrigin());
        const Quat q = fromBt(t.getRotation());
        const bool moved = b.kinematic ? b.movedThisStep : (p != b.syncedPosition || q != b.syncedRotation);
        b.movedThisStep = false;
        if (!moved) continue;
        SceneObject& o = b.body->object();
        o.setPositionAndRotation(p, q);
        // What the object reads back, so an untouched object is not taken as moved by code.
        b.syncedPosition = o.position();
        b.syncedRotation = o.rotation();
    }
}

}  // namespace

void PhysicsWorld::Impl::takeInChanges() {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        RigidBody& rb = *b.body;
        if (rb.isKinematic != b.kinematic || settingsDiffer(b)) settingsChanged(b);
        checkParts(*this, b);
    }
    rebuildDirty();
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        RigidBody& rb = *b.body;
        btRigidBody& rigid = *b.rigid;
        const SceneObject& o = rb.object();
        const Vec3 p = o.position();
        const Quat q = o.rotation();
        if (p != b.syncedPosition || q != b.syncedRotation) {
            // Moved by code: the body is put there, as it is.
            const btTransform t = pose(p, q);
            rigid.setWorldTransform(t);
            rigid.setInterpolationWorldTransform(t);
            b.syncedPosition = p;
            b.syncedRotation = q;
            rigid.activate(true);
            b.movedThisStep = true;
        }
        placeBodyTriggers(world, b);
    }
    for (auto& rp : colliders) {
        ColliderRecord& r = *rp;
        if (r.role != ColliderRecord::Role::Static) continue;
        const SceneObject& o = r.collider->object();
        const Vec3 p = o.position();
        const Quat q = o.rotation();
        if (o.lossyScale() != r.placedScale) {
            place(r, nullptr);  // a new size needs a new shape
            continue;
        }
        if (p == r.placedPosition && q == r.placedRotation) continue;
        r.placedPosition = p;
        r.placedRotation = q;
        r.object->setWorldTransform(shapePose(r));
        world.updateSingleAabb(r.object.get());
        wakeAll = true;
    }
    if (wakeAll) {
        wakeAll = false;
        for (auto& bp : bodies)
            if (!bp->kinematic && bp->inBullet) bp->rigid->activate(true);
    }
}

void PhysicsWorld::Impl::step(float dt) {
    takeInChanges();
    applyMoves(bodies, dt);
    world.stepSimulation(dt, 0);  // exactly one step of dt: no sub-steps, no interpolation
    writeBack(bodies);
}

}  // namespace engine
