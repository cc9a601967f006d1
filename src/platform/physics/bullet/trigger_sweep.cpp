#include "platform/physics/bullet/trigger_sweep.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics/bullet/contact_gatherer.h"
#include "platform/physics/bullet/pair_filter.h"
#include "platform/physics/bullet/physics_records.h"
#include "platform/physics/collider.h"

namespace engine {

namespace {

// Every object a sweep meets, not only the nearest: the pieces of the sweeping body excepted.
struct EveryHit : btCollisionWorld::ConvexResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int childIndex;
        btVector3 point, normal;  // world; the normal on the object met
    };
    const BodyRecord* self = nullptr;
    std::vector<Hit>* hits = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        const auto* tag = static_cast<const ObjectTag*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        return tag && !(tag->body && tag->body == self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits->push_back({r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1,
                         r.m_hitPointLocal, normal});
        return m_closestHitFraction;  // unchanged: farther objects are still reported
    }
};

// The width of a convex shape along the unit direction `d` of its own axes.
float widthAlong(const btConvexShape& shape, const btVector3& d) {
    return (shape.localGetSupportingVertex(d) - shape.localGetSupportingVertex(-d)).dot(d);
}

void sweepMember(const btCollisionWorld& world, const BodyRecord& b, const ColliderRecord& m, const btTransform& from,
                 const btTransform& to, std::vector<EveryHit::Hit>& hits, ContactGatherer& contacts) {
    EveryHit sweep;
    sweep.self = &b;
    sweep.hits = &hits;
    if (m.role == ColliderRecord::Role::BodyTrigger) {
        sweep.m_collisionFilterGroup = kBodyTriggerGroup;
        sweep.m_collisionFilterMask = maskOf(kBodyTriggerGroup);
    } else {  // a part meets only triggers here; what it bumps into is Bullet's own sweep's
        const int group = b.kinematic ? kKinematicGroup : kMovingGroup;
        sweep.m_collisionFilterGroup = group;
        sweep.m_collisionFilterMask = maskOf(group) & (kStaticTriggerGroup | kBodyTriggerGroup);
    }
    hits.clear();
    world.convexSweepTest(static_cast<const btConvexShape*>(m.shape.get()), from, to, sweep);
    for (const EveryHit::Hit& h : hits) {
        Collider* other = colliderOf(*h.object, h.childIndex);
        if (!other || other == m.collider) continue;
        const auto* otherTag = static_cast<const ObjectTag*>(h.object->getUserPointer());
        ContactEvent e;
        e.a = m.collider;
        e.b = other;
        e.trigger = true;  // a part met a trigger, or a trigger met something
        e.point = fromBt(h.point);
        e.normalOnB = fromBt(h.normal);
        e.velocityA = b.velocityBefore;
        e.velocityB = otherTag->body ? otherTag->body->velocityBefore : Vec3(0);
        contacts.sightTouching(e, m.id, other->link().record->id);
    }
}

}  // namespace

void sweepTriggers(const btCollisionWorld& world, const std::vector<std::unique_ptr<BodyRecord>>& bodies,
                   ContactGatherer& contacts) {
    std::vector<EveryHit::Hit> hits;
    for (const auto& bp : bodies) {
        const BodyRecord& b = *bp;
        if (!b.inBullet) continue;
        const btTransform& from = b.stepStart;
        const btTransform& to = b.rigid->getWorldTransform();
        const btVector3 moved = to.getOrigin() - from.getOrigin();
        for (const ColliderRecord* m : b.members) {
            if (m->role != ColliderRecord::Role::Part && m->role != ColliderRecord::Role::BodyTrigger) continue;
            if (m->concave) continue;
            // How far the shape's origin moved: the body's move and its turn about the offset.
            const btTransform& onBody = m->poseOnBody;
            btVector3 path = moved;
            if (!onBody.getOrigin().isZero()) path += (to.getBasis() - from.getBasis()) * onBody.getOrigin();
            const btScalar length2 = path.length2();
            if (length2 <= m->thinnest * m->thinnest) continue;
            // The path in the shape's own axes (v * M is M's transpose times v).
            const btScalar length = std::sqrt(length2);
            const btVector3 along = ((path / length) * to.getBasis()) * onBody.getBasis();
            if (length <= widthAlong(static_cast<const btConvexShape&>(*m->shape), along)) continue;
            sweepMember(world, b, *m, from * onBody, to * onBody, hits, contacts);
        }
    }
}

}  // namespace engine
