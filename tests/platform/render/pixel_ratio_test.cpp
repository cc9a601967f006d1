// The browser canvas's pixels: its CSS size times the screen's pixel ratio, never over the
// cap unless the cap is off, and never under one pixel.
#include "platform/render/pixel_ratio.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelRatio, TheCanvasHasTheScreensRatioUpToTheCap) {
    struct Case {
        const char* what;
        double cssWidth, cssHeight, devicePixelRatio, maxPixelRatio;
        int width, height;
    };
    const Case cases[] = {
        {"a phone at 3, capped at 2", 844, 390, 3, 2, 1688, 780},
        {"a desktop at 1, under the cap", 1280, 720, 1, 2, 1280, 720},
        {"a fractional ratio under the cap", 960, 540, 1.5, 2, 1440, 810},
        {"no cap: the screen's own", 844, 390, 3, 0, 2532, 1170},
        {"a fractional CSS size rounds to the nearest pixel", 411.43, 914.29, 2.625, 2, 823, 1829},
        {"a ratio the browser does not give counts as 1", 800, 600, 0, 2, 800, 600},
        {"a canvas with no size is still a pixel", 0, 0.2, 3, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::DrawableSize size = engine::cappedCanvas(c.cssWidth, c.cssHeight, c.devicePixelRatio, c.maxPixelRatio);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

}  // namespace
