#pragma once
// A component is attached to one SceneObject. Engine components (colliders, cameras, UI)
// and the game's behaviours share its lifecycle: onCreate the first time the object is
// active, onEnable/onDisable as the component becomes active-and-enabled or stops being so,
// onDestroy when it is destroyed (only if onCreate ran).
#include "platform/core/handle.h"

namespace engine {

class SceneObject;
class Engine;

class Component : public EngineObject {
public:
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    // The enabled flag of the component itself.
    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    Component() = default;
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
};

}  // namespace engine
