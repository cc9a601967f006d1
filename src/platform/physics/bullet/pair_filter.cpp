/*
 * Decides by group masks, then by owning body, whether two broadphase boxes become a pair.
 */
#include "platform/physics/bullet/pair_filter.h"

#include "platform/physics/bullet/physics_records.h"

namespace engine {

int maskOf(int group) {
    switch (group) {
        case kStaticGroup: return kMovingGroup | kBodyTriggerGroup;
        case kKinematicGroup: return kMovingGroup | kStaticTriggerGroup | kBodyTriggerGroup;
        case kStaticTriggerGroup: return kMovingGroup | kKinematicGroup | kBodyTriggerGroup;
        default: return kMovingGroup | kStaticGroup | kKinematicGroup | kStaticTriggerGroup | kBodyTriggerGroup;
    }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Both sides must accept: a static's mask is 1 | 16 = 17, and 17 & 4 is 0, so a kinematic body
    // is refused.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* t0 = static_cast<ObjectTag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* t1 = static_cast<ObjectTag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    // The null test matters: two colliders without a body would otherwise count as pieces of one.
    return !(t0 && t1 && t0->body && t0->body == t1->body);
}

}  // namespace engine
