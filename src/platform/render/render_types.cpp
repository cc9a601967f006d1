/*
 * Ties the names the registry knows Camera by to its members through pointers, so a member can be
 * renamed in C++ while its string stays.
 */
#include "platform/render/render_types.h"

#include "platform/render/camera.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void registerRenderTypes(TypeRegistry& r) {
    r.type<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearColor", &Camera::clearColor);
}

}  // namespace engine
