#pragma once
// A component is attached to one SceneObject. Engine components (colliders, cameras, UI)
// and the game's behaviours share its lifecycle: onCreate the first time the object is
// active, onEnable/onDisable as the component becomes active-and-enabled or stops being so,
// onDestroy when it is destroyed (only if onCreate ran).
#include <cstddef>
#include <typeinfo>

#include "platform/core/handle.h"

namespace engine {

class SceneObject;
class Engine;

// A small number for each component type, the same for every component of it: exact-type
// look-ups compare these instead of type names (which a failed typeid comparison reads through).
int componentTypeId(const std::type_info& type);
template <typename T>
int componentTypeId() {
    static const int id = componentTypeId(typeid(T));
    return id;
}

class Component : public EngineObject {
public:
    ~Component() override;

    // Components alive in the process now.
    static std::size_t liveCount();

    // componentTypeId of this component's own (most derived) type.
    int typeId() const {
        if (typeId_ < 0) typeId_ = componentTypeId(typeid(*this));
        return typeId_;
    }

    SceneObject& object() const { return *object_; }
    // The enabled flag of the component itself.
    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    Component();
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneBuilder;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;      // onCreate has run
    bool enableNotified_ = false;  // onEnable has run without a matching onDisable
    mutable int typeId_ = -1;      // worked out when attached (a type seen first then is registered then)
};

}  // namespace engine
