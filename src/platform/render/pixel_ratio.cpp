/*
 * Sizes each side of the canvas on its own, rounding to the nearest pixel.
 */
#include "platform/render/pixel_ratio.h"

#include <algorithm>
#include <cmath>

namespace engine {

DrawableSize cappedCanvas(double cssWidth, double cssHeight, double devicePixelRatio, double maxPixelRatio) {
    // Zero, a negative ratio or NaN all count as 1.
    double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    if (maxPixelRatio > 0) ratio = std::min(ratio, maxPixelRatio);
    return {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
            std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
}

}  // namespace engine
