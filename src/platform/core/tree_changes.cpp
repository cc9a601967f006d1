#include "platform/core/tree_changes.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/kept_storage.h"
#include "platform/core/scene_object.h"

namespace engine {

namespace {
std::uint64_t g_revision = 0;
// Two lists that swap at each take, so steady frames allocate nothing.
std::vector<SceneObject*> g_moved;
std::vector<SceneObject*> g_taken;

// Flags flipped since the count was last read, each with its value at that read. Emptied, not
// freed, at each read, so steady frames allocate nothing.
struct ToggledObject {
    SceneObject* object;
    bool activeBefore;
};
struct ToggledComponent {
    Component* component;
    bool enabledBefore;
};
std::vector<ToggledObject> g_toggledObjects;
std::vector<ToggledComponent> g_toggledComponents;
}  // namespace

namespace tree_changes {

// Folds the flipped flags into the count: up by one when any of them is not back where it was.
std::uint64_t revision() {
    bool changed = false;
    for (const ToggledObject& t : g_toggledObjects) {
        changed = changed || t.object->activeSelf_ != t.activeBefore;
        t.object->toggleListed_ = false;
    }
    for (const ToggledComponent& t : g_toggledComponents) {
        changed = changed || t.component->enabled_ != t.enabledBefore;
        t.component->toggleListed_ = false;
    }
    g_toggledObjects.clear();
    g_toggledComponents.clear();
    if (changed) ++g_revision;
    return g_revision;
}

void noteShapeChanged() { ++g_revision; }

void makeRoomFor(std::size_t objects, std::size_t components) {
    makeRoom(g_moved, objects);
    makeRoom(g_taken, objects);  // the two lists swap at each take
    makeRoom(g_toggledObjects, objects);
    makeRoom(g_toggledComponents, components);
}

void noteToggled(SceneObject& o) {
    if (o.toggleListed_) return;  // its value at the last read is listed already
    o.toggleListed_ = true;
    g_toggledObjects.push_back({&o, !o.activeSelf_});
}

void noteToggled(Component& c) {
    if (c.toggleListed_) return;
    c.toggleListed_ = true;
    g_toggledComponents.push_back({&c, !c.enabled_});
}

const std::vector<SceneObject*>& takeMoved() {
    g_taken.clear();
    g_taken.swap(g_moved);
    for (SceneObject* o : g_taken) o->moveQueued_ = false;
    return g_taken;
}

}  // namespace tree_changes

void SceneObject::queueWatchedMove() {
    moveQueued_ = true;
    g_moved.push_back(this);
}

void SceneObject::leaveMoveQueue() {
    if (moveQueued_) std::erase(g_moved, this);
    moveQueued_ = false;
    std::replace(g_taken.begin(), g_taken.end(), this, static_cast<SceneObject*>(nullptr));
}

// Going away: its destruction moved the count already.
void SceneObject::leaveToggleList() {
    std::erase_if(g_toggledObjects, [this](const ToggledObject& t) { return t.object == this; });
    toggleListed_ = false;
}

void Component::leaveToggleList() {
    std::erase_if(g_toggledComponents, [this](const ToggledComponent& t) { return t.component == this; });
    toggleListed_ = false;
}

}  // namespace engine
