#pragma once
// Triggers passed between two physics steps. Bullet finds trigger pairs at the poses of the
// steps, so a collider that moves further in one step than its own width along its path (a
// ring's trigger at the aircraft's top speed) can be before a trigger at one step and past it
// at the next, and never inside it. Each step, every collider of a body that moved that far is
// swept from where the step moved it from to where it is now, and each trigger it met (for a
// body's own trigger: each collider it met) is sighted as touching in this step. The contact
// tracker then tells the enter once, and again only after the pair has been apart for a step,
// as for a slow body. A collider that moved less than its thinnest width costs one compare.
#include <memory>
#include <vector>

class btCollisionWorld;

namespace engine {

class ContactGatherer;
struct BodyRecord;

void sweepTriggers(const btCollisionWorld& world, const std::vector<std::unique_ptr<BodyRecord>>& bodies,
                   ContactGatherer& contacts);

}  // namespace engine
