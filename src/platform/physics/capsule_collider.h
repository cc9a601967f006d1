#pragma once
// A capsule along one of the object's axes: `height` is its whole length, caps included (a
// height below twice the radius gives a sphere). The object's scale along that axis scales the
// height; the larger of the two other components scales the radius.
#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;  // metres, before the object's scale
    float height = 2.f;   // metres, end to end
    int direction = 1;    // 0: along x, 1: along y, 2: along z (others are taken as y)

    void setRadius(float r) {
        radius = r;
        shapeChanged();
    }
    void setHeight(float h) {
        height = h;
        shapeChanged();
    }
    void setDirection(int axis) {
        direction = axis;
        shapeChanged();
    }
    ColliderShape shape() const override { return ColliderShape::Capsule; }
};

}  // namespace engine
