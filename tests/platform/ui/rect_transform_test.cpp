// Rectangles laid out from anchors, pivot, anchoredPosition and sizeDelta on a screen-space
// canvas, and the placement contract: an element's world position is its pivot in pixels,
// whether the layout or code put it there.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui_test_world.h"

namespace {

using engine::Canvas;
using engine::RectTransform;
using engine::SceneObject;
using engine::Screen;
using engine::Vec2;
using engine::Vec3;

// The tests fill this by position in braces, so the order of the fields matters. Anchors are
// fractions of the parent's rectangle, the pivot is a fraction of the element's own, and sizeDelta
// is added to the span between the anchors.
struct RectSpec {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// Creates the object through Engine::current(), so a rig must be alive when this is called.
// Nothing is laid out here: a test that reads world corners runs a frame first.
RectTransform& addRect(SceneObject& parent, const char* name, const RectSpec& s) {
    SceneObject& o = engine::Engine::current().createObject(name, &parent);
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = s.anchorMin;
    r.anchorMax = s.anchorMax;
    r.pivot = s.pivot;
    r.anchoredPosition = s.anchoredPosition;
    r.sizeDelta = s.sizeDelta;
    return r;
}

void expectCorners(RectTransform& r, Vec2 bottomLeft, Vec2 topRight, const std::string& what) {
    const auto c = r.worldCorners();
    // Same order as worldCorners: bottom left, top left, top right, bottom right.
    const Vec2 expected[4] = {bottomLeft, {bottomLeft.x, topRight.y}, topRight, {topRight.x, bottomLeft.y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].x, expected[i].x, 1e-3f) << what << " corner " << i;
        EXPECT_NEAR(c[i].y, expected[i].y, 1e-3f) << what << " corner " << i;
    }
}

class RectTransformTest : public ::testing::Test {
protected:
    ui_test::UiRig rig;
    testing_support::TestWorld& world = rig.world;
};

TEST_F(RectTransformTest, CornersFollowAnchorsAndTheScreenSize) {
    // Reference 1280x720 matched on the width: 1920x1080 is 1.5 pixels per canvas unit with the
    // same canvas size; 2560x720 is 2 per unit, and the canvas is only 360 units tall.
    SceneObject& root = world.engine().createObject("Canvas");
    root.addComponent<Canvas>();
    // At 2560x720 the canvas is 1280x360 units, so the centre is at pixel (1280, 360) and the
    // 200x100 units become 400x200 pixels: 1080..1480 by 260..460.
    auto& centred = addRect(root, "centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    auto& full = addRect(root, "full", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Stretched across the canvas width: 1280 - 40 = 1240 units around x = 640 gives 20..1260. The
    // anchors meet in y, so the height is sizeDelta's 50, from 10 up to 60.
    auto& bar = addRect(root, "bottom bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 50}});
    // The pivot is the element's own top right corner, 10 units in from the canvas corner, at
    // (1270, 710). The rectangle extends left and down from it to (1170, 660).
    auto& corner = addRect(root, "top right", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    // Its anchors are fractions of the bar, not of the canvas. It shares the bar's bottom left
    // corner and ends at 20 + 1240 / 2 = 640, which is why the table holds only its top right.
    auto& half = addRect(bar.object(), "left half of the bar", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}});

    struct Case {
        int width, height;
        Vec2 centredBL, centredTR, barBL, barTR, cornerBL, cornerTR, halfTR;
    } cases[] = {
        {1280, 720, {540, 310}, {740, 410}, {20, 10}, {1260, 60}, {1170, 660}, {1270, 710}, {640, 60}},
        {1920, 1080, {810, 465}, {1110, 615}, {30, 15}, {1890, 90}, {1755, 990}, {1905, 1065}, {960, 90}},
        {2560, 720, {1080, 260}, {1480, 460}, {40, 20}, {2520, 120}, {2340, 600}, {2540, 700}, {1280, 120}},
    };
    // The same elements are laid out again at each size, so the frame after setSize must pick up
    // the new screen.
    for (const auto& c : cases) {
        Screen::setSize(c.width, c.height);
        world.frame();
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height) + " ";
        expectCorners(centred, c.centredBL, c.centredTR, at + "centred");
        expectCorners(full, {0, 0}, {float(c.width), float(c.height)}, at + "full");
        expectCorners(bar, c.barBL, c.barTR, at + "bar");
        expectCorners(corner, c.cornerBL, c.cornerTR, at + "corner");
        expectCorners(half, c.barBL, c.halfTR, at + "half");
        // The object sits on its pivot.
        EXPECT_NEAR(corner.object().position().x, c.cornerTR.x, 1e-3f) << at;
        EXPECT_NEAR(corner.object().position().y, c.cornerTR.y, 1e-3f) << at;
    }
}

TEST_F(RectTransformTest, LocalRectAndSizeComeFromTheFieldsAtOnce) {
    SceneObject& root = world.engine().createObject("Canvas");
    root.addComponent<Canvas>();
    auto& panel = addRect(root, "panel", {{0, 0}, {0.5f, 1}, {0.25f, 1}, {0, 0}, {-40, 20}});
    // Nothing has run a layout yet: sizes follow from the fields.
    EXPECT_EQ(panel.size(), Vec2(600, 740));
    // The rectangle is measured from the pivot: x starts at -0.25 * 600 = -150 and y at -1 * 740.
    EXPECT_EQ(panel.rect(), engine::Rect(-150, -740, 600, 740));
}

TEST_F(RectTransformTest, CodePlacementIsHonouredAndReadBack) {
    Screen::setSize(1920, 1080);  // 1.5 pixels per canvas unit, so units and pixels differ
    SceneObject& root = world.engine().createObject("Canvas");
    root.addComponent<Canvas>();
    auto& marker = addRect(root, "marker", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}});
    world.frame();

    marker.object().setPosition(Vec3(300, 200, 0));
    // The layout must take the new position over into anchoredPosition and not pull the object
    // back. The second frame shows that the result stays put.
    world.frames(2);
    EXPECT_NEAR(marker.object().position().x, 300, 1e-3f);
    EXPECT_NEAR(marker.object().position().y, 200, 1e-3f);
    // Pixels from the canvas centre (960, 540), divided by the factor, give about (-440, -226.67)
    // units.
    EXPECT_NEAR(marker.anchoredPosition.x, (300 - 960) / 1.5f, 1e-3f);
    EXPECT_NEAR(marker.anchoredPosition.y, (200 - 540) / 1.5f, 1e-3f);
    // 20 units are 30 pixels here, so the corners lie 15 pixels to each side of (300, 200).
    expectCorners(marker, {285, 185}, {315, 215}, "moved marker");

    // Per-frame moves by code, as a drifting spot makes them, add up in pixels.
    for (int i = 0; i < 10; ++i) {
        // Each step starts from the position the last frame left, so any loss in converting to
        // units and back would add up over the ten moves. The check below allows a wider tolerance
        // for rounding.
        marker.object().setPosition(marker.object().position() + Vec3(1, 2, 0));
        world.frame();
    }
    EXPECT_NEAR(marker.object().position().x, 310, 1e-2f);
    EXPECT_NEAR(marker.object().position().y, 220, 1e-2f);

    // Written after a move, anchoredPosition wins.
    marker.object().setPosition(Vec3(5, 5, 0));
    // The order matters: the field is written after the move and before the frame, and the layout
    // then drops (5, 5). 100 units are 150 pixels right of the centre.
    marker.anchoredPosition = Vec2(100, 0);
    world.frame();
    EXPECT_NEAR(marker.object().position().x, 960 + 150, 1e-3f);
    EXPECT_NEAR(marker.object().position().y, 540, 1e-3f);

    // setAnchoredPosition moves the object at once, before any layout.
    marker.setAnchoredPosition(Vec2(-100, 40));
    EXPECT_NEAR(marker.object().position().x, 960 - 150, 1e-3f);
    EXPECT_NEAR(marker.object().position().y, 540 + 60, 1e-3f);
}

TEST_F(RectTransformTest, ScenePositionAloneAndAnchoredPositionBothPlaceAnElement) {
    auto roots = world.loadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [
        {"name": "ByPosition", "position": [100, -50, 3],
         "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}]},
        {"name": "ByAnchors",
         "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                         "anchoredPosition": [30, 40], "sizeDelta": [10, 10]}]}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    world.frame();
    // Children keep the order of the JSON. ByPosition has no anchoredPosition, so its local (100,
    // -50) is taken as one, from the centre: 640 + 100 = 740 and 360 - 50 = 310. ByAnchors has no
    // position and counts from the bottom left corner.
    SceneObject* byPosition = roots[0]->child(0);
    SceneObject* byAnchors = roots[0]->child(1);
    EXPECT_NEAR(byPosition->position().x, 740, 1e-3f);
    EXPECT_NEAR(byPosition->position().y, 310, 1e-3f);
    EXPECT_NEAR(byPosition->localPosition().z, 3, 1e-6f);  // z is never touched
    EXPECT_EQ(byPosition->getComponent<RectTransform>()->anchoredPosition, Vec2(100, -50));
    EXPECT_NEAR(byAnchors->position().x, 30, 1e-3f);
    EXPECT_NEAR(byAnchors->position().y, 40, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointsHitTheRectangleAsTurnedAndScaled) {
    SceneObject& root = world.engine().createObject("Canvas");
    root.addComponent<Canvas>();
    auto& r = addRect(root, "turned", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}});
    world.frame();
    // Unturned, the rectangle covers 540..740 by 350..370 pixels.
    EXPECT_TRUE(r.containsScreenPoint({730, 360}));
    EXPECT_TRUE(r.containsScreenPoint({740, 370}));  // on the corner: edges count
    EXPECT_FALSE(r.containsScreenPoint({640, 400}));
    // No frame runs after the turn, so the hit test must use the object's present rotation. The
    // rectangle now covers 630..650 by 260..460, which swaps the answers for the two kinds of
    // point.
    r.object().setLocalEulerAngles(Vec3(0, 0, 90));  // now 20 wide and 200 tall
    EXPECT_TRUE(r.containsScreenPoint({640, 450}));
    EXPECT_FALSE(r.containsScreenPoint({730, 360}));
    r.object().setLocalScale(Vec3(0, 1, 1));  // squashed to nothing
    // Even the pivot itself misses, since a rectangle with no width has no area to hit.
    EXPECT_FALSE(r.containsScreenPoint({640, 360}));
}

}  // namespace
