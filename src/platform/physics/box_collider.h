#pragma once
// A box: `size` is its edge lengths along the object's own x, y and z, before the object's
// scale.
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};  // metres, before the object's scale

    void setSize(Vec3 s) {
        size = s;
        shapeChanged();
    }
    ColliderShape shape() const override { return ColliderShape::Box; }
};

}  // namespace engine
