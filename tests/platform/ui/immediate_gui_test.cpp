// Immediate-mode buttons: true in the frame after a click on them, once; their rectangles
// count from the top left; each frame's requests are recorded for drawing, over the canvases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/rect_transform.h"
#include "ui_test_world.h"

namespace {

using engine::ImmediateGui;
using engine::ImmediateRequest;
using engine::Rect;
using engine::Vec2;
using ui_test::mouseAt;

// A test screen of two buttons and a label, as a behaviour draws it every frame.
class TestScreen : public engine::Behaviour {
public:
    std::vector<std::string> pressed;
    bool sawMouseDown = false;
    void onFrame() override {
        if (engine::Input::getMouseButtonDown(0)) sawMouseDown = true;
        if (ImmediateGui::button(Rect(120, 0, 100, 60), "showInterstitial")) pressed.push_back("showInterstitial");
        if (ImmediateGui::button(Rect(0, 0, 100, 60), "showRewardVideo")) pressed.push_back("showRewardVideo");
        ImmediateGui::label(Rect(0, 100, 300, 20), "ads");
    }
};

// Screen points (origin bottom left) on the 1280x720 headless screen.
const Vec2 kOnInterstitial{170, 690};  // 30 px below the top
const Vec2 kOnReward{50, 690};
const Vec2 kOnNothing{600, 300};

class ImmediateGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = &rig.world.engine().createObject("Screen").addComponent<TestScreen>();
        rig.world.frame();  // the first frame draws the buttons the player can then press
    }
    ui_test::UiRig rig;
    TestScreen* screen = nullptr;
};

TEST_F(ImmediateGuiTest, ButtonAnswersTrueOnceInTheFrameOfItsClick) {
    rig.world.input().push(mouseAt(kOnInterstitial, true));
    rig.world.frame();
    EXPECT_TRUE(screen->pressed.empty());
    rig.world.input().push(mouseAt(kOnInterstitial, false));
    rig.world.frame();
    EXPECT_EQ(screen->pressed, (std::vector<std::string>{"showInterstitial"}));
    rig.world.frames(3);
    EXPECT_EQ(screen->pressed.size(), 1u);
    EXPECT_FALSE(screen->sawMouseDown);  // the GUI took the press

    rig.mouseClick(kOnReward, kOnInterstitial);  // down on one, up on the other
    rig.mouseClick(kOnNothing);
    rig.world.frame();
    EXPECT_EQ(screen->pressed.size(), 1u);
    EXPECT_TRUE(screen->sawMouseDown);  // the press on nothing reached the behaviours
    rig.mouseClick(kOnReward);
    EXPECT_EQ(screen->pressed, (std::vector<std::string>{"showInterstitial", "showRewardVideo"}));
}

TEST_F(ImmediateGuiTest, RequestsOfTheFrameAreRecordedInOrderWithThePressedLook) {
    auto kinds = [&] {
        std::vector<std::string> out;
        for (const ImmediateRequest& r : rig.ui.immediateRequests())
            out.push_back((r.kind == ImmediateRequest::Kind::Button ? "button " : "label ") + r.text +
                          (r.pressed ? " (pressed)" : ""));
        return out;
    };
    EXPECT_EQ(kinds(), (std::vector<std::string>{"button showInterstitial", "button showRewardVideo", "label ads"}));
    rig.world.input().push(mouseAt(kOnReward, true));
    rig.world.frame();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"button showInterstitial", "button showRewardVideo (pressed)",
                                                 "label ads"}));
    EXPECT_EQ(rig.ui.immediateRequests()[0].rect, Rect(120, 0, 100, 60));
    // Nobody draws: nothing recorded.
    screen->setEnabled(false);
    rig.world.frame();
    EXPECT_TRUE(rig.ui.immediateRequests().empty());
}

TEST_F(ImmediateGuiTest, GuiIsOverTheCanvases) {
    auto& canvas = rig.world.engine().createObject("Canvas");
    canvas.addComponent<engine::Canvas>().sortingOrder = 100;
    auto& o = rig.world.engine().createObject("Under", &canvas);
    o.addComponent<engine::RectTransform>().sizeDelta = {4000, 4000};
    o.addComponent<engine::Image>();
    int canvasClicks = 0;
    o.addComponent<engine::Button>().addListener([&] { ++canvasClicks; });
    rig.world.frame();
    rig.mouseClick(kOnInterstitial);
    EXPECT_EQ(screen->pressed, (std::vector<std::string>{"showInterstitial"}));
    EXPECT_EQ(canvasClicks, 0);
    rig.mouseClick(kOnNothing);
    EXPECT_EQ(canvasClicks, 1);
}

TEST(ImmediateGuiWithoutUi, ButtonsAnswerFalse) {
    EXPECT_EQ(engine::UiSystem::current(), nullptr);
    EXPECT_FALSE(ImmediateGui::button(Rect(0, 0, 10, 10), "x"));
    ImmediateGui::label(Rect(0, 0, 10, 10), "y");  // no UI: nothing to record into, no crash
}

}  // namespace
