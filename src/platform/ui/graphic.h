#pragma once
// What UI elements that draw have in common (images and text labels): a colour, whether the
// pointer can hit them, and the tint a button lays over its target graphic.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color;  // white
    // Whether presses stop at this element (and go to the button it belongs to). A graphic
    // with it off is seen but never hit, so what lies under it can be pressed.
    bool raycastTarget = true;

    // The colour to draw: colour times the tint of the button that targets this graphic.
    Color drawnColor() const;
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }

    // The element's rectangle: the RectTransform on the same object, or null.
    RectTransform* rectTransform() const;

protected:
    Graphic() = default;

private:
    Color tint_;
};

}  // namespace engine
