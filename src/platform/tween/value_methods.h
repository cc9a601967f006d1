#pragma once
// Methods taking one float that a value-to tween may call by name on the components of its
// target object, once per update. A type declares them once, beside its scene fields:
//
//   engine::ValueMethods::global().add<Hud>("SetBarFill", &Hud::SetBarFill);
//
// As with a message sent to an object, every component of the object whose type declares the
// name receives the call, in component order. Resolving a name walks the object once, when
// the tween starts; the updates then call through what was found.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class SceneObject;

class ValueMethods {
public:
    using Call = std::function<void(Component&, float)>;

    // One component with the method found on it.
    struct Receiver {
        Handle<Component> target;
        const Call* call = nullptr;  // owned by the registry, which never drops an entry
    };

    static ValueMethods& global();

    template <typename T, typename C>
    void add(const std::string& name, void (C::*method)(float)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>);
        Entry e;
        e.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        e.call = std::make_unique<Call>([method](Component& c, float v) { (static_cast<T&>(c).*method)(v); });
        entries_[name].push_back(std::move(e));
    }

    // The components of `object` (not its children) that have a method `name`, into `out`
    // (cleared first). Empty when none has.
    void resolve(const SceneObject& object, const std::string& name, std::vector<Receiver>& out) const;

private:
    struct Entry {
        std::function<bool(const Component&)> isInstance;
        std::unique_ptr<Call> call;
    };
    std::map<std::string, std::vector<Entry>, std::less<>> entries_;
};

}  // namespace engine
