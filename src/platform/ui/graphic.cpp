/*
 * Multiplies a graphic's colour by its tint, alpha included, and looks up its rectangle afresh on
 * each call.
 */
#include "platform/ui/graphic.h"

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

Color Graphic::drawnColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const { return object().getComponent<RectTransform>(); }

}  // namespace engine
