#pragma once
// A sphere. A non-uniform object scale scales it by its largest component, as engines do.
#include "platform/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;  // metres, before the object's scale

    void setRadius(float r) {
        radius = r;
        shapeChanged();
    }
    ColliderShape shape() const override { return ColliderShape::Sphere; }
};

}  // namespace engine
