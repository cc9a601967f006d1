#include "platform/core/component.h"

#include <atomic>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace engine {

namespace {
// Components may be made and freed off the frame loop (a scene built on the worker).
std::atomic<std::size_t> g_liveComponents{0};
}  // namespace

Component::Component() { g_liveComponents.fetch_add(1, std::memory_order_relaxed); }
Component::~Component() { g_liveComponents.fetch_sub(1, std::memory_order_relaxed); }
std::size_t Component::liveCount() { return g_liveComponents.load(std::memory_order_relaxed); }

int componentTypeId(const std::type_info& type) {
    // Components may be made off the frame loop (a scene built on the worker), so the table is
    // guarded; it is read once per type and once per component.
    static std::mutex guard;
    static std::unordered_map<std::type_index, int> ids;
    const std::lock_guard<std::mutex> lock(guard);
    return ids.try_emplace(std::type_index(type), static_cast<int>(ids.size())).first->second;
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    tree_changes::noteShapeChanged();
    if (object_) Engine::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !isDestroyRequested();
}

}  // namespace engine
