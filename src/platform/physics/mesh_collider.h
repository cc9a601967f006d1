#pragma once
// A triangle mesh given by code or by the scene: `vertices` in the object's own axes (before
// its scale), `indices` three per triangle into them. Meshes are static: on a kinematic body
// they move with it, on a body the simulation moves they are left out with a warning.
//
// In a scene file: "vertices": [[x,y,z], ...], "indices": [0, 1, 2, ...].
// An empty mesh is simply not there; a mesh with bad indices is left out with an error line.
#include <utility>
#include <vector>

#include "platform/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    void setMesh(std::vector<Vec3> v, std::vector<int> i) {
        vertices = std::move(v);
        indices = std::move(i);
        shapeChanged();
    }
    ColliderShape shape() const override { return ColliderShape::Mesh; }
};

}  // namespace engine
