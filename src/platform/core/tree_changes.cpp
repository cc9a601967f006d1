#include "platform/core/tree_changes.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace engine {

namespace {
std::uint64_t g_revision = 0;
// Two lists that swap at each take, so steady frames allocate nothing.
std::vector<SceneObject*> g_moved;
std::vector<SceneObject*> g_taken;
}  // namespace

namespace tree_changes {

std::uint64_t revision() { return g_revision; }
void noteShapeChanged() { ++g_revision; }

void makeRoomFor(std::size_t objects) {
    if (g_moved.capacity() >= objects && g_taken.capacity() >= objects) return;
    const std::size_t room = std::max(objects, 2 * std::max(g_moved.capacity(), g_taken.capacity()));
    g_moved.reserve(room);
    g_taken.reserve(room);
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

}  // namespace engine
