#pragma once
// Draws a procedural mesh at its object's placement (position, rotation, scale). The mesh is
// named, not loaded: see procedural_meshes.h for the engine's names (a game adds its own to
// the MeshLibrary), and "heightfield" for terrain made from the object's height field. Parts painted with the primary slot take `color`, parts with
// the secondary slot take `secondaryColor`; fixed details (glass, propellers) keep their own.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class MeshRenderer : public Component {
public:
    std::string mesh = "box";
    Color color{1.f, 1.f, 1.f, 1.f};
    Color secondaryColor{0.75f, 0.75f, 0.78f, 1.f};
};

}  // namespace engine
