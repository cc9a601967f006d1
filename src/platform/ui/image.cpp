/*
 * Turns the stored fill fraction into the rectangle to draw.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/ui/rect_transform.h"

namespace engine {

float Image::drawnFillAmount() const {
    if (fillMethod == FillMethod::None) return 1.f;
    if (std::isnan(fillAmount)) return 0.f;
    return clamp01(fillAmount);
}

Rect Image::drawnRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // Only the width shrinks, so the left edge stays put: 200 wide at 0.25 draws 50.
    r.width *= drawnFillAmount();
    return r;
}

}  // namespace engine
