#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace engine {

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (object_) Engine::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !isDestroyRequested();
}

}  // namespace engine
