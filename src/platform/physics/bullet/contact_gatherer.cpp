/*
 * Turns Bullet's manifolds into contact events and passes on those whose pair has just begun to
 * touch. In each step gather() refills sightings_, sightTouching() may add to it, and endStep()
 * copies the entered ones to pending_ for takeEntered(). The tracker's payloads are indexes into
 * sightings_, so that list must keep its order until endStep() has read it.
 */
#include "platform/physics/bullet/contact_gatherer.h"

#include <utility>

#include "platform/physics/bullet/physics_records.h"
#include "platform/physics/collider.h"

namespace engine {

namespace {

// A pair "starts touching" when its closest points are within this distance (metres): Bullet
// keeps manifold points a little beyond contact, and a resting body sits within a hair of it.
constexpr float kTouchDistance = 0.005f;

}  // namespace

ContactGatherer::ContactGatherer() {
    sightings_.reserve(ContactTracker::kReservedPairs);
    entered_.reserve(ContactTracker::kReservedPairs);
    pending_.reserve(ContactTracker::kReservedPairs);
    handedOver_.reserve(ContactTracker::kReservedPairs);
}

void ContactGatherer::gather(btDispatcher& dispatcher) {
    sightings_.clear();
    entered_.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const auto* t0 = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
        const auto* t1 = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
        if (!t0 || !t1 || (!t0->body && !t1->body)) continue;
        // Distance is negative where shapes overlap, so the smallest is the deepest: 0.001, -0.02
        // and 0.003 pick index 1.
        int deepest = 0;
        for (int k = 1; k < points; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        Collider* a = colliderOf(*m->getBody0(), pt.m_index0);
        Collider* b = colliderOf(*m->getBody1(), pt.m_index1);
        if (!a || !b || a == b) continue;
        ContactEvent e;
        e.a = a;
        e.b = b;
        e.trigger = a->link().record->trigger || b->link().record->trigger;
        e.point = 0.5f * (fromBt(pt.getPositionWorldOnA()) + fromBt(pt.getPositionWorldOnB()));
        e.normalOnB = fromBt(pt.m_normalWorldOnB);
        // The record's stored velocity is used because the step has already changed the one on the
        // rigid body.
        e.velocityA = t0->body ? t0->body->velocityBefore : Vec3(0);
        e.velocityB = t1->body ? t1->body->velocityBefore : Vec3(0);
        if (!t0->body) {  // the side with the body is told first
            std::swap(e.a, e.b);
            std::swap(e.velocityA, e.velocityB);
            // The normal points from B towards A, so exchanging the two sides turns it round.
            e.normalOnB = -e.normalOnB;
        }
        sightings_.push_back(e);
        // At 0.004 a pair can start touching; at 0.006 it is merely sighted, which keeps a
        // touching pair going but starts none.
        tracker_.observe(a->link().record->id, b->link().record->id, pt.getDistance() <= kTouchDistance,
                         static_cast<int>(sightings_.size() - 1));
    }
}

void ContactGatherer::sightTouching(const ContactEvent& event, ContactTracker::Id a, ContactTracker::Id b) {
    sightings_.push_back(event);
    tracker_.observe(a, b, true, static_cast<int>(sightings_.size() - 1));
}

void ContactGatherer::endStep() {
    tracker_.endStep(entered_);
    // Replaces what an earlier step left, so pending_ covers one step only.
    pending_.clear();
    for (int i : entered_) pending_.push_back(sightings_[static_cast<std::size_t>(i)]);
}

// A step run while the caller still reads the result does not disturb it, since endStep() writes
// to pending_.
const std::vector<ContactEvent>& ContactGatherer::takeEntered() {
    handedOver_.swap(pending_);
    pending_.clear();
    return handedOver_;
}

}  // namespace engine
