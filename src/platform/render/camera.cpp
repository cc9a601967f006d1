#include "platform/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/screen.h"

namespace engine {

namespace {
// A point exactly in the camera's plane has no screen position; dividing by this instead of
// zero keeps the result finite (far off screen) rather than infinite or NaN.
constexpr float kMinClipW = 1e-6f;
}  // namespace

Mat4 Camera::viewMatrix() const {
    const SceneObject& o = object();
    const Vec3 position = o.position();
    const Quat rotation = o.rotation();
    if (!viewMade_ || position != viewPosition_ || rotation != viewRotation_) {
        view_ = glm::mat4_cast(inverse(rotation)) * glm::translate(Mat4(1.f), -position);
        viewPosition_ = position;
        viewRotation_ = rotation;
        viewMade_ = true;
    }
    return view_;
}

Mat4 Camera::projectionMatrix() const {
    const Lens lens{fieldOfView, Screen::aspect(), nearClipPlane, farClipPlane};
    if (!projectionMade_ || !(lens == lens_)) {
        projection_ = glm::perspectiveLH_NO(lens.fieldOfView * kDeg2Rad, lens.aspect, lens.nearClip, lens.farClip);
        lens_ = lens;
        projectionMade_ = true;
    }
    return projection_;
}

Vec3 Camera::worldToScreenPoint(Vec3 worldPoint) const {
    Vec4 view = viewMatrix() * Vec4(worldPoint, 1.f);
    Vec4 clip = projectionMatrix() * view;
    float w = clip.w;
    if (std::abs(w) < kMinClipW) w = w < 0.f ? -kMinClipW : kMinClipW;
    float ndcX = clip.x / w, ndcY = clip.y / w;
    return {(ndcX * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
            (ndcY * 0.5f + 0.5f) * static_cast<float>(Screen::height()), view.z};
}

Camera::Ray Camera::screenPointToRay(Vec2 screenPoint) const {
    float ndcX = 2.f * screenPoint.x / static_cast<float>(Screen::width()) - 1.f;
    float ndcY = 2.f * screenPoint.y / static_cast<float>(Screen::height()) - 1.f;
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // The pixel's direction in the camera's axes, scaled so that its z is 1.
    Vec3 local{ndcX * tanHalf * Screen::aspect(), ndcY * tanHalf, 1.f};
    const SceneObject& o = object();
    Quat rot = o.rotation();
    return {o.position() + rot * (local * nearClipPlane), glm::normalize(rot * local)};
}

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    // Asked every frame by the HUD, the bot and the renderer: two walks, no list built.
    if (Camera* tagged = e->findObjectOfType<Camera>([](Camera& c) { return c.enabled() && c.object().compareTag("MainCamera"); }))
        return tagged;
    return e->findObjectOfType<Camera>([](Camera& c) { return c.enabled(); });
}

}  // namespace engine
