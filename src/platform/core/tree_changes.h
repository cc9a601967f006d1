#pragma once
// What a system that keeps state derived from the object tree between frames (the UI layout)
// needs to know to tell when that state is out of date:
//   - revision(): a count that goes up whenever the tree's shape changes: an object made,
//     re-parented, activated or deactivated, marked for destruction or destroyed; a component
//     added, enabled, disabled, marked for destruction or removed. An equal count is the same
//     tree, with the same components in the same states.
//   - watched objects (SceneObject::watchPlacement) report every change of their local
//     placement: each such object is queued once until the queue is taken (takeMoved). An object
//     destroyed while queued leaves the queue.
// One queue serves the process: the system that takes it gets every watched object's moves.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

namespace tree_changes {

std::uint64_t revision();
void noteShapeChanged();

// The watched objects placed anew since the last take, in the order they first moved; the
// queue is empty afterwards. The list stays valid until the next take.
const std::vector<SceneObject*>& takeMoved();

// Makes the queue big enough for `objects` objects, each queued at most once: called as objects
// are made, so a steady frame never grows it.
void makeRoomFor(std::size_t objects);

}  // namespace tree_changes

}  // namespace engine
