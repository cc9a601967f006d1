/*
 * Composes local placements from an object up to its body, then applies the body's scale.
 */
#include "platform/physics/bullet/physics_records.h"

#include "platform/core/scene_object.h"

namespace engine {

bool placementOnBody(const SceneObject& o, const SceneObject& bodyObject, Vec3& position, Quat& rotation,
                     Vec3& scale) {
    position = Vec3(0);
    rotation = Quat(1, 0, 0, 0);
    scale = Vec3(1);
    for (const SceneObject* p = &o; p != &bodyObject; p = p->parent()) {
        // The outputs hold a partial result here, so callers must not use them after false.
        if (!p) return false;
        position = p->localPosition() + p->localRotation() * (p->localScale() * position);
        rotation = p->localRotation() * rotation;
        scale = p->localScale() * scale;
    }
    const Vec3 bodyScale = bodyObject.lossyScale();
    // On a body scaled by 2, a child at (1, 0, 0) lands at (2, 0, 0).
    position *= bodyScale;
    scale *= bodyScale;
    return true;
}

}  // namespace engine
