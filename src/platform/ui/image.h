#pragma once
// A UI image: a sprite (a texture name the renderer looks up; empty draws a solid rectangle of
// the colour) over the element's rectangle, optionally cut by a horizontal fill fraction, as
// the time bar is.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace engine {

class Image final : public Graphic {
public:
    enum class FillMethod { None = 0, Horizontal = 1 };

    std::string sprite;
    // Fraction of the rectangle drawn from its left edge. Stored as written, so code may keep
    // a value above 1 or below 0 in it; only the drawing clamps (drawnFillAmount).
    float fillAmount = 1.f;
    FillMethod fillMethod = FillMethod::Horizontal;  // None draws the whole rectangle always

    // The fraction drawn: fillAmount clamped to 0..1 (a NaN draws nothing); 1 without a fill.
    float drawnFillAmount() const;
    // The part of the element's local rectangle that is drawn; an empty rectangle when the
    // object has no RectTransform.
    Rect drawnRect() const;
};

}  // namespace engine
