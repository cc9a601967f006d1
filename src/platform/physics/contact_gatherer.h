#pragma once
// Gathers the contacts of each physics step from Bullet's manifolds, one sighting per
// manifold at its deepest point, and keeps those of pairs that started touching (see
// ContactTracker) to be told after the step.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/contact_dispatch.h"
#include "platform/physics/contact_tracker.h"

namespace engine {

class ContactGatherer {
public:
    // Reads the manifolds Bullet holds after a step.
    void gather(btDispatcher& dispatcher);
    // The contacts of pairs that started touching in the last step gathered; hands them over.
    std::vector<ContactEvent> takeEntered();
    // A collider left the world: its pairs are forgotten, so coming back enters again.
    void forget(ContactTracker::Id id) { tracker_.forget(id); }

private:
    ContactTracker tracker_;
    std::vector<ContactEvent> sightings_;  // this step's candidate contacts
    std::vector<int> entered_;
    std::vector<ContactEvent> pending_;  // to tell after the step
};

}  // namespace engine
