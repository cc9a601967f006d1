#pragma once
// A scene or template file once it has been read and checked: plain descriptions of objects
// and their components, with every field value already known to fit its field. Built into
// objects by SceneBuilder.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<std::pair<const FieldSpec*, SceneValue>> fields;
};

struct ObjectDesc {
    std::string id;  // the key references use
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{0};
    Vec3 rotation{0};
    Vec3 scale{1};
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
};

struct ObjectTemplate {
    std::string name;
    ObjectDesc root;
};

}  // namespace engine
