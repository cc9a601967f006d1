#pragma once
// What a system that keeps state derived from the object tree between frames (the UI layout)
// needs to know to tell when that state is out of date:
//   - revision(): a count that goes up whenever the tree's shape changes: an object made,
//     re-parented, activated or deactivated, marked for destruction or destroyed; a component
//     added, enabled, disabled, marked for destruction or removed. An equal count is the same
//     tree, with the same components in the same states.
//     Activation and enable flags are toggles: a flag flipped and flipped back leaves the tree
//     as it was (a game may hide a button and show it again in one frame, every frame). So a
//     flipped flag is only listed (noteToggled), with the value it had when first listed, and
//     each read of the count settles the list first: the count goes up when some listed flag
//     differs from its listed value, and the list empties. Two reads give the same count only
//     if every flag is as it was at the first (the list holds each flag's value at the last
//     read), whoever made the reads in between. Every other change moves the count at once.
//   - watched objects (SceneObject::watchPlacement) report every change of their local
//     placement: each such object is queued once until the queue is taken (takeMoved). An object
//     destroyed while queued leaves the queue.
// One queue serves the process: the system that takes it gets every watched object's moves.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class SceneObject;

namespace tree_changes {

std::uint64_t revision();
void noteShapeChanged();
// The object's active flag, or the component's enabled flag, has just flipped.
void noteToggled(SceneObject& o);
void noteToggled(Component& c);

// The watched objects placed anew since the last take, in the order they first moved; the
// queue is empty afterwards. The list stays valid until the next take.
const std::vector<SceneObject*>& takeMoved();

// Makes the move queue and the lists of flipped flags big enough for `objects` objects and
// `components` components, each listed at most once: called as objects and components are
// made, so a steady frame never grows them.
void makeRoomFor(std::size_t objects, std::size_t components);

}  // namespace tree_changes

}  // namespace engine
