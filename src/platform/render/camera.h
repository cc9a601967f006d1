#pragma once
// A camera as a component: it looks along its object's forward axis (z) with its object's up
// (y), in the game's left-handed world (x right, y up, z forward). The view matrix takes world
// points into the camera's own axes, still left-handed with z forward; the projection maps
// them into OpenGL clip space (x right, y up, depth -1..1 from the near to the far plane), so
// the renderer can use proj * view as it is. The viewport is the whole Screen.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Camera final : public Component {
public:
    // Scene fields.
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color clearColor{0.45f, 0.62f, 0.85f, 1.f};

    struct Ray {
        Vec3 origin;
        Vec3 direction;  // unit length
    };

    // World -> camera axes (position and rotation of the object; its scale is ignored).
    Mat4 viewMatrix() const;
    // Camera axes -> OpenGL clip space, with Screen's aspect.
    Mat4 projectionMatrix() const;

    // Pixels over Screen's size, origin bottom left, in x and y; z is the distance in front
    // of the camera along its forward axis (negative behind it). A point behind the camera
    // lands mirrored through the screen's centre, as a perspective division puts it.
    Vec3 worldToScreenPoint(Vec3 worldPoint) const;
    // The ray from the near plane through a pixel (origin bottom left), away from the camera.
    Ray screenPointToRay(Vec2 screenPoint) const;

    // The first active-and-enabled camera whose object is tagged "MainCamera", else the first
    // active-and-enabled camera; null when there is none (or no engine).
    static Camera* main();

private:
    // The last projection made, and what it was made from: the HUD asks for it several times a
    // frame and the lens rarely changes.
    struct Lens {
        float fieldOfView, aspect, nearClip, farClip;
        bool operator==(const Lens&) const = default;
    };
    mutable Lens lens_{0.f, 0.f, 0.f, 0.f};
    mutable bool projectionMade_ = false;
    mutable Mat4 projection_{1.f};
    // The last view matrix and the placement it was made for, for the same reason: the HUD's
    // markers and the renderer ask for it several times while the camera stands still.
    mutable Vec3 viewPosition_{0.f};
    mutable Quat viewRotation_{1, 0, 0, 0};
    mutable bool viewMade_ = false;
    mutable Mat4 view_{1.f};
};

}  // namespace engine
