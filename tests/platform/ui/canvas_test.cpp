// The canvas scale factor follows the screen as the match mode says, and a root canvas covers
// the screen whatever its parents' placement.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui_test_world.h"

namespace {

using engine::Canvas;
using engine::Screen;
using engine::Vec2;
using engine::Vec3;

class CanvasTest : public ::testing::Test {
protected:
    ui_test::UiRig rig;
    // A reference into rig, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    testing_support::TestWorld& world = rig.world;
};

TEST_F(CanvasTest, ScaleFactorFollowsTheScreenByMatchMode) {
    using Mode = Canvas::MatchMode;
    // Each row sets all the fields the factor depends on, so rows do not lean on earlier ones. On
    // 2560x720 with a 1280x720 reference the width ratio is 2 and the height ratio 1. Weight 0
    // gives 2, weight 1 gives 1, and 0.5 gives sqrt(2 * 1), about 1.414, not the mean 1.5. For the
    // portrait phone the ratios are 720/1280 = 0.5625 and 1280/720, about 1.78, and Expand takes
    // the smaller. With a zero reference width the factor itself is 1, not 1920/1.
    struct Case {
        const char* what;
        int width, height;
        Canvas::ScaleMode scale;
        Mode match;
        float matchWeight;
        Vec2 reference;
        float constantFactor;
        float expected;
    } cases[] = {
        {"reference screen", 1280, 720, Canvas::ScaleMode::ScaleWithScreenSize, Mode::MatchWidthOrHeight, 0, {1280, 720}, 1, 1},
        {"same aspect, larger", 1920, 1080, Canvas::ScaleMode::ScaleWithScreenSize, Mode::MatchWidthOrHeight, 0, {1280, 720}, 1, 1.5f},
        {"wide, follow width", 2560, 720, Canvas::ScaleMode::ScaleWithScreenSize, Mode::MatchWidthOrHeight, 0, {1280, 720}, 1, 2},
        {"wide, follow height", 2560, 720, Canvas::ScaleMode::ScaleWithScreenSize, Mode::MatchWidthOrHeight, 1, {1280, 720}, 1, 1},
        {"wide, halfway (geometric)", 2560, 720, Canvas::ScaleMode::ScaleWithScreenSize, Mode::MatchWidthOrHeight, 0.5f, {1280, 720}, 1, std::sqrt(2.f)},
        {"wide, expand takes the smaller", 2560, 720, Canvas::ScaleMode::ScaleWithScreenSize, Mode::Expand, 0, {1280, 720}, 1, 1},
        {"wide, shrink takes the larger", 2560, 720, Canvas::ScaleMode::ScaleWithScreenSize, Mode::Shrink, 0, {1280, 720}, 1, 2},
        {"portrait phone, expand", 720, 1280, Canvas::ScaleMode::ScaleWithScreenSize, Mode::Expand, 0, {1280, 720}, 1, 0.5625f},
        {"zero reference counts as 1", 1920, 1080, Canvas::ScaleMode::ScaleWithScreenSize, Mode::MatchWidthOrHeight, 0, {0, 720}, 1, 1},
        {"constant pixel size", 1920, 1080, Canvas::ScaleMode::ConstantPixelSize, Mode::MatchWidthOrHeight, 0, {1280, 720}, 2, 2},
        {"constant, zero factor counts as 1", 1920, 1080, Canvas::ScaleMode::ConstantPixelSize, Mode::MatchWidthOrHeight, 0, {1280, 720}, 0, 1},
    };
    auto& canvas = world.engine().createObject("Canvas").addComponent<Canvas>();
    for (const auto& c : cases) {
        Screen::setSize(c.width, c.height);
        canvas.uiScaleMode = c.scale;
        canvas.screenMatchMode = c.match;
        canvas.matchWidthOrHeight = c.matchWeight;
        canvas.referenceResolution = c.reference;
        canvas.scaleFactor = c.constantFactor;
        // No frame runs between writing the fields and this check, so the factor has to follow
        // from the fields and the screen size as they are now.
        EXPECT_NEAR(canvas.currentScaleFactor(), c.expected, 1e-5f) << c.what;
        // The size is in canvas units, and times the factor it gives back the screen: 2560x720 at
        // factor 2 is a canvas of 1280x360. The tolerance is wider because the products run into
        // the thousands.
        EXPECT_NEAR(canvas.size().x * c.expected, float(c.width), 1e-2f) << c.what;
        EXPECT_NEAR(canvas.size().y * c.expected, float(c.height), 1e-2f) << c.what;
    }
}

TEST_F(CanvasTest, RootCanvasCoversTheScreenUnderAMovedParent) {
    Screen::setSize(1920, 1080);
    auto& holder = world.engine().createObject("Holder");
    // Both the offset and the scale of 4 would show in the corners below if the root canvas
    // inherited its parent's placement.
    holder.setPosition(Vec3(-300, 40, 7));
    holder.setLocalScale(Vec3(4, 4, 4));
    auto& canvasObject = world.engine().createObject("Canvas", &holder);
    canvasObject.addComponent<Canvas>();
    auto& rect = canvasObject.addComponent<engine::RectTransform>();
    world.frame();
    // Corners 0 and 2 are bottom left and top right, so these two opposite points fix the whole
    // rectangle.
    const auto c = rect.worldCorners();
    EXPECT_NEAR(c[0].x, 0, 1e-3f);
    EXPECT_NEAR(c[0].y, 0, 1e-3f);
    EXPECT_NEAR(c[2].x, 1920, 1e-3f);
    EXPECT_NEAR(c[2].y, 1080, 1e-3f);
    // Corners are in pixels but the size is in canvas units: 1920 / 1.5 = 1280 and 1080 / 1.5 =
    // 720.
    EXPECT_EQ(rect.size(), Vec2(1280, 720));
}

}  // namespace
