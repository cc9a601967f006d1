// The scene types of the user interface.
// A component's "enabled" in a scene file is its enabled flag (a canvas's shows or hides it).
#include "platform/ui/ui_types.h"

#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shown_with_tilt.h"
#include "platform/ui/shown_with_touch.h"
#include "platform/ui/text.h"

namespace engine {

void registerUiTypes(TypeRegistry& r) {
    // uiScaleMode: 0 constant pixel size, 1 scale with the screen.
    // screenMatchMode: 0 match width or height, 1 expand, 2 shrink.
    r.type<Canvas>("Canvas")
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("uiScaleMode", &Canvas::uiScaleMode)
        .field("referenceResolution", &Canvas::referenceResolution, {1, 16384})
        .field("screenMatchMode", &Canvas::screenMatchMode)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor);
    r.type<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
    // alignment: 0..8, upper left, upper centre, upper right, middle left .. lower right.
    r.type<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize, {1, 1000})
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("raycastTarget", &Text::raycastTarget);
    // fillMethod: 0 none, 1 horizontal (from the left).
    r.type<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("raycastTarget", &Image::raycastTarget);
    r.type<ShownWithTouch>("ShownWithTouch");
    r.type<ShownWithTilt>("ShownWithTilt").field("objects", &ShownWithTilt::objects);
    r.type<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("focusable", &Button::focusable)
        .field("cancel", &Button::cancel)
        .field("onClick", &Button::onClick)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
}

}  // namespace engine
