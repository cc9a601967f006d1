/*
 * Holds one process-wide table of named float methods and matches a name against an object's live
 * components.
 */
#include "platform/tween/value_methods.h"

#include "platform/core/scene_object.h"

namespace engine {

ValueMethods& ValueMethods::global() {
    static ValueMethods registry;
    return registry;
}

void ValueMethods::resolve(const SceneObject& object, const std::string& name, std::vector<Receiver>& out) const {
    out.clear();
    auto it = entries_.find(name);
    if (it == entries_.end()) return;
    for (auto& c : object.components()) {
        if (c->isDestroyRequested()) continue;
        for (auto& e : it->second)
            if (e.isInstance(*c)) {
                // The first matching entry wins, so a component declared under both base and
                // derived types is called once.
                out.push_back({Handle<Component>(c.get()), e.call.get()});
                break;
            }
    }
}

}  // namespace engine
