/*
 * Filters what a ray may meet and keeps the latest accepted hit.
 */
#include "platform/physics/bullet/nearest_ray.h"

namespace engine {

bool NearestRay::needsCollision(btBroadphaseProxy* proxy) const {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!o->getUserPointer()) return false;
    return hitTriggers || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

btScalar NearestRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    // Lowering this fraction makes Bullet skip anything farther, so the last result stored is the
    // nearest.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // Reset to -1 without shape info, so no child index lingers from a farther hit.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
}

}  // namespace engine
