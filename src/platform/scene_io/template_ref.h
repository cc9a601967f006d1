#pragma once
// A reference to a template (assets/templates/NAME.json), set in a scene; copies are made
// with instantiate().
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace engine {

class SceneObject;
struct ObjectTemplate;

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const ObjectTemplate> t) : template_(std::move(t)) {}
    explicit operator bool() const { return static_cast<bool>(template_); }
    const std::string& name() const;
    const ObjectTemplate* get() const { return template_.get(); }

private:
    std::shared_ptr<const ObjectTemplate> template_;
};

// A copy of the template at a world position and rotation, under an optional parent (the
// placement stays the world one). Its behaviours start on the next frame. Empty ref: nullptr.
SceneObject* instantiate(const TemplateRef& t, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
SceneObject* instantiate(const TemplateRef& t);
// Loads a template by name (checked like a scene file); empty if it is missing or invalid.
TemplateRef loadTemplate(const std::string& name);

}  // namespace engine
