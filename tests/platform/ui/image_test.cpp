// An image keeps the fill fraction it is given and draws it clamped to 0..1, as the time bar
// needs: more time than the bar's full scale draws a full bar, none draws an empty one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui_test_world.h"

namespace {

using engine::Image;

TEST(ImageTest, FillFractionIsStoredAsWrittenAndClampedWhenDrawn) {
    ui_test::UiRig rig;
    auto& canvas = rig.world.engine().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& bar = rig.world.engine().createObject("Bar", &canvas);
    auto& rect = bar.addComponent<engine::RectTransform>();
    rect.sizeDelta = {400, 20};
    auto& image = bar.addComponent<Image>();

    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        Image::FillMethod method;
        float fill;
        float drawn;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0.25f, 0.25f},
        {Image::FillMethod::Horizontal, 2.7f, 1.f},  // 13.5 s left of a 5 s bar
        {Image::FillMethod::Horizontal, -0.1f, 0.f},
        {Image::FillMethod::Horizontal, 0.f, 0.f},
        {Image::FillMethod::Horizontal, kInf, 1.f},   // time over a zero full scale
        {Image::FillMethod::Horizontal, kNaN, 0.f},   // no time over a zero full scale
        {Image::FillMethod::None, 0.3f, 1.f},
    };
    for (const auto& c : cases) {
        image.fillMethod = c.method;
        image.fillAmount = c.fill;
        rig.world.frame();
        EXPECT_FLOAT_EQ(image.drawnFillAmount(), c.drawn) << c.fill;
        const bool kept = image.fillAmount == c.fill || (std::isnan(c.fill) && std::isnan(image.fillAmount));
        EXPECT_TRUE(kept) << "stored as written: " << c.fill;
        const engine::Rect drawn = image.drawnRect();
        EXPECT_FLOAT_EQ(drawn.xMin(), -200.f) << c.fill;  // filled from the left edge
        EXPECT_FLOAT_EQ(drawn.width, 400.f * c.drawn) << c.fill;
        EXPECT_FLOAT_EQ(drawn.height, 20.f) << c.fill;
    }
}

}  // namespace
