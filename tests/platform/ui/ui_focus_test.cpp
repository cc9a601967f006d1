// Keyboard focus over a small canvas: a 2 x 2 grid of buttons (A B over C D), a button under
// a cover, one that is not focusable and one that is not usable. Arrows move the focus to the
// nearest reachable button in their direction; Return presses it; the pointer ends it.
#include "platform/ui/ui_focus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ui/button.h"
#include "ui_test_world.h"

namespace {

using engine::Key;
using engine::RawInput;

const char* kFocusScene = R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas", "uiScaleMode": 0 } ],
  "children": [
    { "name": "A", "components": [ { "type": "RectTransform", "anchoredPosition": [-200, 100], "sizeDelta": [150, 80] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "B", "components": [ { "type": "RectTransform", "anchoredPosition": [200, 100], "sizeDelta": [150, 80] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "C", "components": [ { "type": "RectTransform", "anchoredPosition": [-200, -100], "sizeDelta": [150, 80] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "D", "components": [ { "type": "RectTransform", "anchoredPosition": [200, -100], "sizeDelta": [150, 80] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Covered", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [100, 80] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Cover", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [120, 100] },
        { "type": "Image" } ] },
    { "name": "Unfocusable", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [100, 80] },
        { "type": "Image" }, { "type": "Button", "focusable": false } ] },
    { "name": "Unusable", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 250], "sizeDelta": [100, 80] },
        { "type": "Image" }, { "type": "Button", "interactable": false } ] }
  ] } ] })";

RawInput keys(std::vector<Key> held) {
    RawInput in;
    in.keysHeld = std::move(held);
    return in;
}

class UiFocusTest : public ::testing::Test {
protected:
    ui_test::UiRig rig;
    std::map<std::string, int> clicks;

    void SetUp() override {
        ASSERT_FALSE(rig.world.loadText(kFocusScene).empty());
        for (const char* n : {"A", "B", "C", "D", "Covered", "Unfocusable", "Unusable"}) {
            std::string name = n;
            button(name).addListener([this, name] { ++clicks[name]; });
        }
        rig.world.frame();
    }
    engine::Button& button(const std::string& name) {
        return *rig.world.engine().find(name)->getComponent<engine::Button>();
    }
    // A key pressed for one frame and let go in the next.
    void press(Key k) { rig.play({keys({k}), keys({})}); }
    std::string focused() {
        engine::Button* b = rig.ui.focusedButton();
        return b ? b->object().name() : "";
    }
};

TEST_F(UiFocusTest, ArrowsMoveToTheNearestReachableButtonInTheirDirection) {
    struct Step {
        Key key;
        const char* then;
    };
    const Step steps[] = {
        {Key::DownArrow, "A"},   // the first press focuses the top left
        {Key::RightArrow, "B"},  // over the unfocusable one
        {Key::RightArrow, "B"},  // nothing further right: it stays
        {Key::DownArrow, "D"},
        {Key::LeftArrow, "C"},   // over the covered one
        {Key::UpArrow, "A"},
        {Key::UpArrow, "A"},     // the unusable one above is passed over
    };
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(focused(), s.then);
    }
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(UiFocusTest, ReturnOrSpacePressesTheFocusedButtonOnce) {
    press(Key::Return);
    EXPECT_TRUE(clicks.empty()) << "no focus, no press";
    press(Key::RightArrow);
    press(Key::Return);
    press(Key::RightArrow);
    press(Key::Space);
    EXPECT_EQ(clicks["A"], 1);
    EXPECT_EQ(clicks["B"], 1);
    // Held down, it presses once.
    rig.play({keys({Key::Return}), keys({Key::Return}), keys({Key::Return}), keys({})});
    EXPECT_EQ(clicks["B"], 2);
}

TEST_F(UiFocusTest, ThePointerOrAButtonGoingAwayEndsTheFocus) {
    press(Key::RightArrow);
    ASSERT_EQ(focused(), "A");
    rig.mouseClick({100, 100});
    EXPECT_EQ(focused(), "");
    press(Key::RightArrow);
    ASSERT_EQ(focused(), "A");
    button("A").interactable = false;
    rig.world.frame();
    EXPECT_EQ(focused(), "");
    press(Key::Return);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
