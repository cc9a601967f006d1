// An on-screen control for fingers (the joystick square) is drawn only while touch is the
// device in use: hidden at first and for the mouse, keys or a controller, shown from the first
// touch, hidden again when the player goes back to the mouse.
#include "platform/ui/shown_with_touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "ui_test_world.h"

namespace {

using engine::RawInput;
using engine::TouchPhase;
using engine::Vec2;

RawInput mouseMoved() {
    RawInput in;
    in.mouseDelta = {5, 0};
    return in;
}
RawInput keyHeld(engine::Key k) {
    RawInput in;
    in.keysHeld.push_back(k);
    return in;
}

// Whether the square is drawn after each reading.
std::vector<bool> shownAfter(const std::vector<RawInput>& readings) {
    ui_test::UiRig rig;
    auto roots = rig.world.loadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Joystick", "components": [{"type": "RectTransform", "sizeDelta": [140, 140]},
        {"type": "Image", "raycastTarget": false}, {"type": "ShownWithTouch"}]}]}]})");
    EXPECT_EQ(roots.size(), 1u);
    if (roots.empty()) return {};
    // What the renderer would draw after the frame: the layout made for drawing.
    auto drawn = [&] {
        rig.ui.layoutForDrawing();
        return !rig.ui.elements().empty();
    };
    rig.world.frame();
    std::vector<bool> shown{drawn()};
    for (const RawInput& in : readings) {
        rig.play({in});
        shown.push_back(drawn());
    }
    return shown;
}

TEST(ShownWithTouchTest, TheSquareIsDrawnOnlyWhileTouchIsInUse) {
    const RawInput finger = ui_test::touchAt({300, 300}, TouchPhase::Began);
    const RawInput lifted = ui_test::touchAt({300, 300}, TouchPhase::Ended);
    struct Case {
        const char* what;
        std::vector<RawInput> readings;
        std::vector<bool> shown;  // at the start, then after each reading
    } cases[] = {
        {"nothing used yet, then the mouse", {RawInput{}, mouseMoved()}, {false, false, false}},
        {"a finger shows it, and it stays while nothing else is used", {finger, lifted, RawInput{}}, {false, true, true, true}},
        {"back to the mouse hides it", {finger, lifted, mouseMoved()}, {false, true, true, false}},
        {"the flying keys hide it too", {finger, lifted, keyHeld(engine::Key::LeftArrow)}, {false, true, true, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(shownAfter(c.readings), c.shown) << c.what;
}

}  // namespace
