#pragma once
// Gathers the contacts of each physics step from Bullet's manifolds, one sighting per
// manifold at its deepest point, and from the trigger sweep of fast colliders, and keeps those
// of pairs that started touching (see ContactTracker) to be told after the step.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/bullet/contact_tracker.h"
#include "platform/physics/contact_dispatch.h"

namespace engine {

class ContactGatherer {
public:
    // The lists start with room for a busy step (ContactTracker::kReservedPairs).
    ContactGatherer();
    // Starts the step's sightings with the manifolds Bullet holds after the step.
    void gather(btDispatcher& dispatcher);
    // A further sighting of this step, at contact: a trigger a fast collider's sweep met.
    void sightTouching(const ContactEvent& event, ContactTracker::Id a, ContactTracker::Id b);
    // Ends the step: keeps the contacts of pairs that started touching.
    void endStep();
    // The contacts of pairs that started touching in the last step; hands them over (read them
    // before the next takeEntered; the two lists swap, so steady steps allocate nothing).
    const std::vector<ContactEvent>& takeEntered();
    // A collider left the world: its pairs are forgotten, so coming back enters again.
    void forget(ContactTracker::Id id) { tracker_.forget(id); }

private:
    ContactTracker tracker_;
    std::vector<ContactEvent> sightings_;  // this step's candidate contacts
    std::vector<int> entered_;
    std::vector<ContactEvent> pending_;  // to tell after the step
    std::vector<ContactEvent> handedOver_;
};

}  // namespace engine
