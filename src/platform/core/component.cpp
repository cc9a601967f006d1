#include "platform/core/component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace engine {

int componentTypeId(const std::type_info& type) {
    // Components may be made off the frame loop (a scene built on the worker), so the table is
    // guarded; it is read once per type and once per component.
    static std::mutex guard;
    static std::unordered_map<std::type_index, int> ids;
    const std::lock_guard<std::mutex> lock(guard);
    return ids.try_emplace(std::type_index(type), static_cast<int>(ids.size())).first->second;
}

Component::~Component() {
    if (toggleListed_) leaveToggleList();
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    tree_changes::noteToggled(*this);
    if (object_) Engine::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !isDestroyRequested();
}

}  // namespace engine
