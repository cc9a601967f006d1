// Text labels: the headless measure and where the aligned block sits in the rectangle.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/locator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_measure.h"
#include "ui_test_world.h"

namespace {

using engine::Rect;
using engine::Text;
using engine::Vec2;

// Sizes are compared with that of a single "x", so the test fixes the proportions and not the
// width of a character.
TEST(TextTest, ApproximateMeasureCountsCharactersAndLines) {
    EXPECT_EQ(Text::approximateSize("", 20), Vec2(0, 0));
    const Vec2 one = Text::approximateSize("x", 20);
    EXPECT_GT(one.x, 0.f);
    EXPECT_FLOAT_EQ(Text::approximateSize("1234", 20).x, 4 * one.x);
    // In UTF-8 this word takes five bytes for its three characters, so counting bytes would give
    // 5.
    EXPECT_FLOAT_EQ(Text::approximateSize("été", 20).x, 3 * one.x);  // characters, not bytes
    const Vec2 two = Text::approximateSize("ab\nlonger", 20);
    EXPECT_FLOAT_EQ(two.x, 6 * one.x);  // the longest line
    EXPECT_FLOAT_EQ(two.y, 2 * one.y);
    EXPECT_FLOAT_EQ(Text::approximateSize("x", 40).y, 2 * one.y);
}

// The block is 40x20 in a rectangle of -100..100 by -50..50. Right alignment puts its left edge at
// 100 - 40 = 60, upper puts its bottom at 50 - 20 = 30, and the middle gives -20 and -10.
TEST(TextTest, BlockIsAlignedInsideTheRectangle) {
    ui_test::UiRig rig;
    auto& o = rig.world.engine().createObject("Label");
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.sizeDelta = {200, 100};  // local -100..100, -50..50
    auto& text = o.addComponent<Text>();
    text.text = "Score";
    // Ignores the text and the font size, so the expected boxes depend on alignment alone.
    struct FixedMeasure final : engine::TextMeasure {
        Vec2 measure(std::string_view, int) const override { return {40, 20}; }
    } fixed;
    struct Case {
        Text::Alignment alignment;
        Rect box;
    } cases[] = {
        {Text::Alignment::UpperLeft, {-100, 30, 40, 20}},
        {Text::Alignment::MiddleCenter, {-20, -10, 40, 20}},
        {Text::Alignment::LowerRight, {60, -50, 40, 20}},
        {Text::Alignment::MiddleRight, {60, -10, 40, 20}},
        {static_cast<Text::Alignment>(42), {-100, 30, 40, 20}},  // out of range: upper left
    };
    {
        // Installed only for this block, and declared after fixed so that it goes first. Past the
        // block, preferredSize falls back to the approximate measure.
        const engine::Installed<engine::TextMeasure> installed(&fixed);
        for (const auto& c : cases) {
            text.alignment = c.alignment;
            EXPECT_EQ(text.textBox(), c.box) << static_cast<int>(c.alignment);
        }
    }
    EXPECT_EQ(text.preferredSize(), Text::approximateSize("Score", text.fontSize));
}

}  // namespace
