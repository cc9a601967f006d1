#pragma once
// Where the "heightfield" mesh gets its heights: the height-field collider on the same object,
// read into a TerrainGrid in the object's local axes.
#include <optional>

#include "platform/render/terrain_mesh.h"

namespace engine {

class SceneObject;

// Empty when the object has no height-field collider (or an empty one).
std::optional<TerrainGrid> heightfieldGrid(const SceneObject& object);

}  // namespace engine
