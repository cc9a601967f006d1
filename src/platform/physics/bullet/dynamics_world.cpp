/*
 * Replaces Bullet's prediction pass so that each moving body is damped by Bullet, then by its
 * record's own factors, and only then has its next transform predicted from the damped velocity.
 */
#include "platform/physics/bullet/dynamics_world.h"

#include "platform/physics/bullet/physics_records.h"

namespace engine {

void DynamicsWorld::predictUnconstraintMotion(btScalar dt) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        body->applyDamping(dt);
        if (const auto* tag = static_cast<const ObjectTag*>(body->getUserPointer()); tag && tag->body) {
            const BodyRecord& b = *tag->body;
            // A drag of 50 at a step of 0.02 gives 1 / (1 + 1), so half the velocity is kept.
            if (b.linearFactor != 1.f) body->setLinearVelocity(body->getLinearVelocity() * b.linearFactor);
            if (b.angularFactor != 1.f) body->setAngularVelocity(body->getAngularVelocity() * b.angularFactor);
        }
        body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
    }
}

}  // namespace engine
