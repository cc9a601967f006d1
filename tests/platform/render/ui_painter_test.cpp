// The UI as the renderer draws it, without a window: a small canvas is laid out by the UI
// system and painted into quads, which must land on the screen pixels the canvas gives its
// elements (at any screen size), cut by the image's fill, shrunk while a button is held, with
// text inside its box and the immediate GUI turned from its top-left pixels to the screen's.
#include "platform/render/ui_painter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/locator.h"
#include "platform/core/screen.h"
#include "platform/render/font_measure.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace {
using engine::Color;
using engine::Vec2;

// An image 200 x 100 canvas units with its bottom left corner 40, 40 from the screen's; a
// button image beside it; a label over them.
const char* const kCanvas = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Bar", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [40, 40], "sizeDelta": [200, 100] },
        { "type": "Image", "color": [1, 0, 1] } ] },
    { "name": "Press", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [400, 40], "sizeDelta": [100, 100] },
        { "type": "Image", "color": [1, 1, 1] },
        { "type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1] } ] },
    { "name": "Label", "components": [
        { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
          "anchoredPosition": [40, -40], "sizeDelta": [400, 100] },
        { "type": "Text", "text": "Hi", "fontSize": 40, "color": [0, 1, 0], "alignment": 4 } ] } ] }
] })";

// An upright rectangle in screen pixels, y running up from the bottom. `min` is its lower left
// corner and `max` its upper right.
struct Box {
    Vec2 min, max;
};
// A quad owns four consecutive vertices, so quad 2 is vertices 8 to 11. The box starts inside out,
// which lets the first vertex replace both corners whatever its position. There is no range check:
// `quad` must be below the batch's quadCount().
Box bounds(const engine::UiBatch& batch, std::size_t quad) {
    Box b{Vec2(1e9f), Vec2(-1e9f)};
    for (std::size_t i = quad * 4; i < quad * 4 + 4; ++i) {
        b.min = glm::min(b.min, batch.vertices()[i].position);
        b.max = glm::max(b.max, batch.vertices()[i].position);
    }
    return b;
}

// Loads the canvas into a small world and runs one frame, so a test can alter a component or the
// input and call paint() to see the quads that result. Member order matters: `painter_` is
// initialised from `font_`, so it has to be declared after it.
class UiPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing font does not fail the set-up: the tests of plain rectangles still run, and
        // those that look at glyphs check the flag.
        fontLoaded_ = font_.load();
        world_.engine().addSubsystem(ui_);
        // A failed ASSERT here ends SetUp and keeps the test body from running, so the unchecked
        // find("Bar") below is not reached without a scene.
        ASSERT_FALSE(world_.loadText(kCanvas).empty());
        bar_ = world_.engine().find("Bar")->getComponent<engine::Image>();
        world_.frame();
    }
    void TearDown() override {
        // `ui_` is declared after `world_` and so is destroyed first; it has to leave the engine
        // while both still exist.
        world_.engine().removeSubsystem(ui_);
    }
    // Lays the canvas out anew on each call, so a changed screen size shows in the result, and
    // fills a fresh batch, so quad numbers start at 0. The bar is the canvas's first image: when
    // it is drawn, it is quad 0.
    engine::UiBatch paint() {
        ui_.layout();
        engine::UiBatch batch;
        painter_.paint(ui_, batch);
        return batch;
    }

    testing_support::TestWorld world_;
    engine::UiSystem ui_;
    engine::FontAtlas font_;
    bool fontLoaded_ = false;
    // Looks up a sprite's texture by name. Only "dot" is known, as texture 5; an empty result is
    // the painter's cue to draw a plain rectangle.
    engine::UiPainter painter_{font_, [](const std::string& name) -> std::optional<std::uint32_t> {
                                   if (name == "dot") return 5u;
                                   return std::nullopt;
                               }};
    // Points into the loaded scene, which owns the component.
    engine::Image* bar_ = nullptr;
};

TEST_F(UiPainterTest, ImagesLandOnTheirScreenPixelsCutByTheirFill) {
    struct FillCase {
        const char* what;
        int screenWidth, screenHeight;
        float fill;
        engine::Image::FillMethod method;
        bool drawn;
        Box box;
    };
    using FM = engine::Image::FillMethod;
    // Boxes are canvas units times the screen's scale, with the fill cutting the width only. At
    // 2560 x 1440 the scale is 2: the left edge is 40 * 2 = 80, and half of the width 400 ends at
    // 280; the height stays whole, 80 to 280.
    const FillCase cases[] = {
        {"whole, at the reference size", 1280, 720, 1.f, FM::Horizontal, true, {{40, 40}, {240, 140}}},
        {"a quarter filled from the left", 1280, 720, 0.25f, FM::Horizontal, true, {{40, 40}, {90, 140}}},
        {"a fill above 1 draws the whole", 1280, 720, 1.5f, FM::Horizontal, true, {{40, 40}, {240, 140}}},
        {"a fill below 0 draws nothing", 1280, 720, -0.5f, FM::Horizontal, false, {}},
        {"a NaN fill draws nothing", 1280, 720, std::nanf(""), FM::Horizontal, false, {}},
        {"no fill method: the whole, whatever the fill", 1280, 720, 0.2f, FM::None, true, {{40, 40}, {240, 140}}},
        {"half the screen: everything at half the size", 640, 360, 1.f, FM::Horizontal, true, {{20, 20}, {120, 70}}},
        {"a phone in landscape, twice as tall", 2560, 1440, 0.5f, FM::Horizontal, true, {{80, 80}, {280, 280}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Screen::setSize(c.screenWidth, c.screenHeight);
        // The same bar serves all the cases, so both fill fields are set every time.
        bar_->fillAmount = c.fill;
        bar_->fillMethod = c.method;
        engine::UiBatch batch = paint();
        // When the bar is left out, the white button's quad moves up to number 0. A count alone
        // would not tell the two apart; the bar's magenta does.
        const bool first = batch.quadCount() > 0 && batch.vertices()[0].color == engine::Vec4(1, 0, 1, 1);
        ASSERT_EQ(first, c.drawn);
        if (!c.drawn) continue;
        Box b = bounds(batch, 0);
        EXPECT_NEAR(b.min.x, c.box.min.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.box.min.y, 1e-3f);
        EXPECT_NEAR(b.max.x, c.box.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.box.max.y, 1e-3f);
    }
}

TEST_F(UiPainterTest, SpritesAreTexturedAndCutNotSqueezed) {
    bar_->sprite = "dot";
    bar_->fillAmount = 0.5f;
    engine::UiBatch batch = paint();
    // The sprite has its own texture and the rest uses the atlas, so there are at least two
    // commands.
    ASSERT_GE(batch.commands().size(), 2u);
    EXPECT_EQ(batch.commands()[0].texture, 5u);
    EXPECT_EQ(batch.vertices()[2].uv, Vec2(0.5f, 0.f));  // top right of the cut: half across
    EXPECT_EQ(batch.vertices()[0].uv, Vec2(0.f, 1.f));
    // A sprite the renderer does not know is drawn as a plain rectangle of the colour.
    bar_->sprite = "nothing";
    batch = paint();
    EXPECT_EQ(batch.commands()[0].texture, engine::UiBatch::kAtlasTexture);
    EXPECT_EQ(batch.vertices()[0].uv, font_.solidUv());
}

TEST_F(UiPainterTest, AHeldButtonLooksPressed) {
    // Finds the button by place, because its colour and size both change when held. The limits
    // leave 10 pixels on either side of its 400 to 500, and y below 60 rules out the label, which
    // sits above 580.
    auto buttonQuad = [&](const engine::UiBatch& batch) {
        for (std::size_t q = 0; q < batch.quadCount(); ++q)
            if (bounds(batch, q).min.x >= 390.f && bounds(batch, q).max.x <= 510.f && bounds(batch, q).min.y < 60.f)
                return q;
        return std::size_t(-1);
    };
    engine::UiBatch idle = paint();
    const std::size_t q = buttonQuad(idle);
    ASSERT_NE(q, std::size_t(-1));
    EXPECT_EQ(bounds(idle, q).min, Vec2(400, 40));
    EXPECT_EQ(idle.vertices()[q * 4].color, engine::Vec4(1, 1, 1, 1));

    engine::RawInput down;
    // The button's centre: 400 + 50 across, 40 + 50 up. The shrunk quad is measured from this
    // point below.
    down.mousePosition = {450, 90};
    down.mouseButtons[0] = true;
    world_.input().push(down);
    world_.input().setIdle(down);  // held
    world_.frame();
    engine::UiBatch held = paint();
    const std::size_t p = buttonQuad(held);
    ASSERT_NE(p, std::size_t(-1));
    const Box b = bounds(held, p);
    EXPECT_NEAR(b.min.x, 450 - 50 * engine::UiPainter::kPressedScale, 1e-3f);
    EXPECT_NEAR(b.max.y, 90 + 50 * engine::UiPainter::kPressedScale, 1e-3f);
    EXPECT_EQ(held.vertices()[p * 4].color, engine::Vec4(0.5f, 0.5f, 0.5f, 1));  // the pressed tint
}

TEST_F(UiPainterTest, TextIsDrawnInsideItsAlignedBox) {
    if (!fontLoaded_) GTEST_SKIP() << "the system font is not installed";
    engine::FontMeasure measure(font_);
    // Holds a pointer to `measure`, so it comes second and is destroyed first.
    const engine::Installed<engine::TextMeasure> installed(&measure);
    engine::UiBatch batch = paint();
    // The label "Hi" is centred in (40, 580)-(440, 680): two glyph quads round its centre.
    std::vector<Box> glyphs;
    // Pure green belongs to the label alone, so colour picks out its glyphs.
    for (std::size_t q = 0; q < batch.quadCount(); ++q)
        if (batch.vertices()[q * 4].color == engine::Vec4(0, 1, 0, 1)) glyphs.push_back(bounds(batch, q));
    ASSERT_EQ(glyphs.size(), 2u);
    const float left = glyphs[0].min.x, right = glyphs[1].max.x;
    // The box's middle is 40 + 400 / 2 = 240. The slack is for the blank margins of the two
    // letters, which need not be equal.
    EXPECT_NEAR((left + right) * 0.5f, 240.f, 3.f);
    for (const Box& g : glyphs) {
        EXPECT_GT(g.min.y, 580.f);
        EXPECT_LT(g.max.y, 680.f);
        EXPECT_GT(g.max.y - g.min.y, 20.f);  // capitals of a 40-unit font are near 30 tall
    }
    EXPECT_EQ(batch.commands().size(), 1u) << "rectangles and text share the atlas: one draw call";
}

TEST_F(UiPainterTest, TheImmediateGuiIsTurnedFromTopLeftPixels) {
    ui_.immediateGui().recordButton({10, 20, 100, 40}, "Go");
    ui_.immediateGui().recordLabel({10, 100, 300, 30}, "note");
    engine::UiBatch batch;
    // The height 720 turns y over: the button's top at 20 becomes 700, and its bottom at 20 + 40
    // becomes 660.
    for (const auto& r : ui_.immediateRequests()) painter_.paintImmediate(r, 720.f, batch);
    ASSERT_GE(batch.quadCount(), 1u);
    const Box background = bounds(batch, 0);
    EXPECT_EQ(background.min, Vec2(10, 660));
    EXPECT_EQ(background.max, Vec2(110, 700));
    if (!fontLoaded_) return;
    EXPECT_EQ(batch.quadCount(), 1u + 2u + 4u);  // the button, "Go", "note"
    for (std::size_t q = 1; q < 3; ++q) {
        const Box g = bounds(batch, q);
        EXPECT_GT(g.min.x, 10.f);
        EXPECT_LT(g.max.x, 110.f);
        EXPECT_GT(g.min.y, 660.f);
        EXPECT_LT(g.max.y, 700.f);
    }
    // Quad 3 is the "n", the first after the button and its two letters. The label's top is 720 -
    // 100 = 620, with one pixel of slack.
    EXPECT_LT(bounds(batch, 3).max.y, 620.f + 1.f);  // the label hangs from y 100 down the screen
}

}  // namespace
