#pragma once
// Checked descriptions -> objects in the current engine. Every object and component of a file
// is made first, then the fields are filled (so references may point forwards), then the
// components' lifecycles start in file order. Copies of templates are built the same way.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene_io/scene_desc.h"

namespace engine {

class SceneLoader;
class SceneObject;

class SceneBuilder {
public:
    // The root objects, in order.
    static std::vector<SceneObject*> build(SceneLoader& loader, const std::vector<ObjectDesc>& roots);
    // A copy at a world placement, under an optional parent; null if its building destroyed it.
    static SceneObject* buildTemplate(SceneLoader& loader, const ObjectTemplate& t, Vec3 position, Quat rotation,
                                      SceneObject* parent);
};

}  // namespace engine
