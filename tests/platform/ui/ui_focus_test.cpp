// Keyboard focus over a small canvas: a 2 x 2 grid of buttons (A B over C D), a button under
// a cover, one that is not focusable and one that is not usable. Arrows move the focus to the
// nearest reachable button in their direction; Return presses it; the pointer ends it. Escape
// presses the cancel button of the panel on top, and then behaviours do not see it.
#include "platform/ui/ui_focus.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/input/input.h"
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


// Escape and the buttons that close their panels: two panels, one over the other, each with a
// cancel button; under the front one a covered cancel button and a plain one.
const char* kPanelsScene = R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas", "uiScaleMode": 0 } ],
  "children": [
    { "name": "Back", "components": [ { "type": "RectTransform", "sizeDelta": [900, 600] }, { "type": "Image" } ],
      "children": [
        { "name": "BackDone", "components": [ { "type": "RectTransform", "anchoredPosition": [-300, -200], "sizeDelta": [150, 80] },
            { "type": "Image" }, { "type": "Button", "cancel": true } ] },
        { "name": "UnderFront", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 60] },
            { "type": "Image" }, { "type": "Button", "cancel": true } ] } ] },
    { "name": "Front", "components": [ { "type": "RectTransform", "sizeDelta": [400, 300] }, { "type": "Image" } ],
      "children": [
        { "name": "FrontDone", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [150, 60] },
            { "type": "Image" }, { "type": "Button", "cancel": true } ] },
        { "name": "FrontOther", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 80], "sizeDelta": [150, 60] },
            { "type": "Image" }, { "type": "Button" } ] } ] }
  ] } ] })";

// What a behaviour sees of Escape in each frame.
class EscapeReader : public engine::Behaviour {
public:
    int downs = 0;

protected:
    void onFrame() override {
        if (engine::Input::getKeyDown(Key::Escape)) ++downs;
    }
};

class EscapeTest : public ::testing::Test {
public:
    ui_test::UiRig rig;
    std::map<std::string, int> clicks;
    EscapeReader* reader = nullptr;

    void SetUp() override {
        ASSERT_FALSE(rig.world.loadText(kPanelsScene).empty());
        for (const char* n : {"BackDone", "UnderFront", "FrontDone", "FrontOther"}) {
            std::string name = n;
            button(name).addListener([this, name] { ++clicks[name]; });
        }
        reader = &rig.world.engine().createObject("Reader").addComponent<EscapeReader>();
        rig.world.frame();
    }
    engine::Button& button(const std::string& name) {
        return *rig.world.engine().find(name)->getComponent<engine::Button>();
    }
    void escape() { rig.play({keys({Key::Escape}), keys({})}); }
};

TEST_F(EscapeTest, EscapePressesTheTopPanelsCancelButtonAndIsTheUIsAlone) {
    escape();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"FrontDone", 1}})) << "the front panel's, not the covered one's";
    EXPECT_EQ(reader->downs, 0) << "behaviours saw the Escape that closed a panel";

    rig.world.engine().find("Front")->setActive(false);  // closed: the panel behind is on top
    rig.world.frame();
    escape();
    EXPECT_EQ(clicks["BackDone"] + clicks["UnderFront"], 1) << "one press of the panel's";
    EXPECT_EQ(reader->downs, 0);
}

TEST_F(EscapeTest, WithNoCancelButtonToPressBehavioursSeeEscape) {
    struct Case {
        const char* what;
        std::function<void(EscapeTest&)> arrange;
    } cases[] = {
        {"unusable", [](EscapeTest& t) {
             for (const char* n : {"BackDone", "UnderFront", "FrontDone"}) t.button(n).interactable = false;
         }},
        {"panels closed", [](EscapeTest& t) {
             t.rig.world.engine().find("Front")->setActive(false);
             t.rig.world.engine().find("Back")->setActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EscapeTest& t = *this;
        c.arrange(t);
        rig.world.frame();
        const int before = reader->downs;
        escape();
        EXPECT_EQ(reader->downs, before + 1);
    }
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
