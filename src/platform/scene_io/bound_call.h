#pragma once
// An operation of a component bound in a scene file, such as a button's press handler:
//   { "target": "Plane", "component": "Point", "operation": "reload" }
// The scene loader checks that the object, the component and the operation exist.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

struct BoundCall {
    Handle<Component> target;
    std::string componentType;
    std::string operation;
    std::function<void(Component&)> invoke_;

    // Calls the operation; a destroyed target does nothing. False when nothing was called.
    bool invoke() const {
        if (!target || !invoke_) return false;
        invoke_(*target);
        return true;
    }
};

}  // namespace engine
