// Pointer presses on canvases: what counts as a click, which element is on top, what hides a
// canvas from the pointer, and that a press taken by a button is gone before behaviours read
// input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_test_world.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::RawInput;
using engine::SceneObject;
using engine::TouchPhase;
using engine::Vec2;
using ui_test::mouseAt;
using ui_test::touchAt;

class Counter : public engine::Behaviour {
public:
    int clicks = 0;
    void count() { ++clicks; }
};

// Reads the pointer the way the game's behaviours do, and what the buttons did before it.
class InputProbe : public engine::Behaviour {
public:
    engine::Handle<Counter> watched;
    std::vector<bool> downs, ups;
    std::vector<int> clicksSeen;
    std::vector<int> touches;
    std::vector<int> firstFinger;
    void onFrame() override {
        touches.push_back(engine::Input::touchCount());
        firstFinger.push_back(engine::Input::touchCount() > 0 ? engine::Input::touch(0).fingerId : -1);
        downs.push_back(engine::Input::getMouseButtonDown(0));
        ups.push_back(engine::Input::getMouseButtonUp(0));
        clicksSeen.push_back(watched ? watched->clicks : -1);
    }
};

// Buttons A, B and C (not usable) side by side on the main canvas, each counting its clicks;
// D on a second canvas above, disabled at the start, lies exactly over A.
const char* kLayoutScene = R"({"objects": [
  {"name": "Main", "components": [{"type": "Canvas"}], "children": [
    {"name": "A", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [100, 100], "sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "UiTestCounter"},
      {"type": "Button", "onClick": [{"target": "A", "component": "UiTestCounter", "operation": "count"}]}]},
    {"name": "B", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [500, 100], "sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "UiTestCounter"},
      {"type": "Button", "onClick": [{"target": "B", "component": "UiTestCounter", "operation": "count"}]}]},
    {"name": "C", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [900, 100], "sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "UiTestCounter"},
      {"type": "Button", "interactable": false,
       "onClick": [{"target": "C", "component": "UiTestCounter", "operation": "count"}]}]}]},
  {"name": "Over", "components": [{"type": "Canvas", "enabled": false, "sortingOrder": 1}], "children": [
    {"name": "D", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [100, 100], "sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "UiTestCounter"},
      {"type": "Button", "onClick": [{"target": "D", "component": "UiTestCounter", "operation": "count"}]}]}]},
  {"name": "Probe", "components": [{"type": "UiTestProbe", "watched": "A"}]}
]})";

const Vec2 kOnA{200, 150}, kOnB{600, 150}, kOnC{1000, 150}, kOnNoElement{800, 500};

void registerTestTypes() {
    auto& r = engine::TypeRegistry::global();
    r.type<Counter>("UiTestCounter").operation("count", &Counter::count);
    r.type<InputProbe>("UiTestProbe").field("watched", &InputProbe::watched);
}

// The scene above, loaded and laid out, with its parts at hand (find() sees only active
// objects, and cases hide some).
struct ButtonsScene {
    ButtonsScene() {
        registerTestTypes();
        auto roots = rig.world.loadText(kLayoutScene);
        EXPECT_EQ(roots.size(), 3u);
        if (roots.size() != 3u) return;
        main = roots[0];
        over = roots[1];
        a = main->child(0);
        b = main->child(1);
        c = main->child(2);
        d = over->child(0);
        probe = roots[2]->getComponent<InputProbe>();
        rig.world.frame();  // laid out, the probe started
        probe->downs.clear();
        probe->ups.clear();
        probe->touches.clear();
        probe->firstFinger.clear();
        probe->clicksSeen.clear();
    }
    static int clicks(SceneObject* o) { return o->getComponent<Counter>()->clicks; }

    ui_test::UiRig rig;
    SceneObject *main = nullptr, *over = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    InputProbe* probe = nullptr;
};

TEST(UiSystemTest, ClickIsDownAndUpOnTheSameUsableButtonOfAShownCanvas) {
    struct Case {
        const char* what;
        std::function<void(ButtonsScene&)> before;
        std::vector<RawInput> input;
        int a, b, c, d;
    } cases[] = {
        {"down and up on A", nullptr, {mouseAt(kOnA, true), mouseAt(kOnA, false)}, 1, 0, 0, 0},
        {"down on A, up on B", nullptr, {mouseAt(kOnA, true), mouseAt(kOnB, false)}, 0, 0, 0, 0},
        {"down on nothing, up on B", nullptr, {mouseAt(kOnNoElement, true), mouseAt(kOnB, false)}, 0, 0, 0, 0},
        {"down on A, off it and back, up on A", nullptr,
         {mouseAt(kOnA, true), mouseAt(kOnNoElement, true), mouseAt(kOnA, false)}, 1, 0, 0, 0},
        {"down and up on C, not usable", nullptr, {mouseAt(kOnC, true), mouseAt(kOnC, false)}, 0, 0, 0, 0},
        {"A's object hidden", [](ButtonsScene& s) { s.a->setActive(false); },
         {mouseAt(kOnA, true), mouseAt(kOnA, false)}, 0, 0, 0, 0},
        {"A's button component disabled", [](ButtonsScene& s) { s.a->getComponent<Button>()->setEnabled(false); },
         {mouseAt(kOnA, true), mouseAt(kOnA, false)}, 0, 0, 0, 0},
        {"main canvas disabled", [](ButtonsScene& s) { s.main->getComponent<Canvas>()->setEnabled(false); },
         {mouseAt(kOnA, true), mouseAt(kOnA, false)}, 0, 0, 0, 0},
        {"main canvas object inactive", [](ButtonsScene& s) { s.main->setActive(false); },
         {mouseAt(kOnB, true), mouseAt(kOnB, false)}, 0, 0, 0, 0},
        {"upper canvas enabled: D over A takes it",
         [](ButtonsScene& s) { s.over->getComponent<Canvas>()->setEnabled(true); },
         {mouseAt(kOnA, true), mouseAt(kOnA, false)}, 0, 0, 0, 1},
        {"upper canvas enabled on an inactive object",
         [](ButtonsScene& s) {
             s.over->setActive(false);
             s.over->getComponent<Canvas>()->setEnabled(true);
         },
         {mouseAt(kOnA, true), mouseAt(kOnA, false)}, 1, 0, 0, 0},
        {"touch on B", nullptr, {touchAt(kOnB, TouchPhase::Began), touchAt(kOnB, TouchPhase::Ended)}, 0, 1, 0, 0},
        {"touch moved off B and lifted on A", nullptr,
         {touchAt(kOnB, TouchPhase::Began), touchAt(kOnA, TouchPhase::Moved), touchAt(kOnA, TouchPhase::Ended)},
         0, 0, 0, 0},
        {"touch cancelled on B", nullptr, {touchAt(kOnB, TouchPhase::Began), touchAt(kOnB, TouchPhase::Canceled)},
         0, 0, 0, 0},
        {"touch lost without an end", nullptr, {touchAt(kOnB, TouchPhase::Began), RawInput{}}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ButtonsScene s;
        ASSERT_NE(s.probe, nullptr);
        if (c.before) c.before(s);
        s.rig.play(c.input);
        s.rig.world.frame();
        EXPECT_EQ(ButtonsScene::clicks(s.a), c.a) << c.what;
        EXPECT_EQ(ButtonsScene::clicks(s.b), c.b) << c.what;
        EXPECT_EQ(ButtonsScene::clicks(s.c), c.c) << c.what;
        EXPECT_EQ(ButtonsScene::clicks(s.d), c.d) << c.what;
    }
}

TEST(UiSystemTest, ButtonMadeUnusableWhileHeldIsNotClicked) {
    ButtonsScene s;
    ASSERT_NE(s.probe, nullptr);
    s.rig.play({mouseAt(kOnA, true)});
    s.a->getComponent<Button>()->interactable = false;
    s.rig.play({mouseAt(kOnA, false)});
    EXPECT_EQ(ButtonsScene::clicks(s.a), 0);
}

TEST(UiSystemTest, TouchWithTheWindowsMouseCopyClicksOnce) {
    // A phone's window reports a finger as a touch and as the left mouse button as well.
    ButtonsScene s;
    ASSERT_NE(s.probe, nullptr);
    RawInput down = touchAt(kOnB, TouchPhase::Began);
    down.mousePosition = kOnB;
    down.mouseButtons[0] = true;
    RawInput up = touchAt(kOnB, TouchPhase::Ended);
    up.mousePosition = kOnB;
    s.rig.play({down, up});
    EXPECT_EQ(ButtonsScene::clicks(s.b), 1);
}

TEST(UiSystemTest, PressTakenByAButtonIsGoneBeforeBehavioursReadInput) {
    struct Case {
        const char* what;
        Vec2 at;
        bool behavioursSeeIt;
        int clicksOfA;
    } cases[] = {
        {"press on button A", kOnA, false, 1},
        {"press on nothing", kOnNoElement, true, 0},
        {"press on C, which is not usable", kOnC, true, 0},
    };
    for (const auto& c : cases) {
        ButtonsScene s;
        ASSERT_NE(s.probe, nullptr);
        s.rig.play({mouseAt(c.at, true), mouseAt(c.at, true), mouseAt(c.at, false)});
        ASSERT_EQ(s.probe->downs.size(), 3u) << c.what;
        EXPECT_EQ(s.probe->downs, (std::vector<bool>{c.behavioursSeeIt, false, false})) << c.what;
        EXPECT_EQ(s.probe->ups, (std::vector<bool>{false, false, c.behavioursSeeIt})) << c.what;
        // The click's handler ran in the frame of the release, before the probe's frame step.
        EXPECT_EQ(s.probe->clicksSeen, (std::vector<int>{0, 0, c.clicksOfA})) << c.what;
    }
}

// A finger pressing a button is the button's: behaviours (the flight controller steers with the
// first touch) do not see it from its start to its end, while other fingers stay theirs.
TEST(UiSystemTest, AFingerPressingAButtonIsNotSeenByBehaviours) {
    auto twoFingers = [](Vec2 first, engine::TouchPhase p1, Vec2 second, engine::TouchPhase p2) {
        RawInput in = touchAt(first, p1, 0);
        in.touches.push_back(touchAt(second, p2, 1).touches[0]);
        return in;
    };
    using engine::TouchPhase;
    struct Case {
        const char* what;
        std::vector<RawInput> frames;
        std::vector<int> touchesSeen, firstFingerSeen;
        int clicksOfA;
    } cases[] = {
        {"a finger on A, moved and lifted",
         {touchAt(kOnA, TouchPhase::Began), touchAt(kOnA + Vec2(5, 0), TouchPhase::Moved), touchAt(kOnA, TouchPhase::Ended)},
         {0, 0, 0}, {-1, -1, -1}, 1},
        {"a finger on nothing steers",
         {touchAt(kOnNoElement, TouchPhase::Began), touchAt(kOnNoElement, TouchPhase::Moved), touchAt(kOnNoElement, TouchPhase::Ended)},
         {1, 1, 1}, {0, 0, 0}, 0},
        {"a finger on C, which is not usable, steers",
         {touchAt(kOnC, TouchPhase::Began), touchAt(kOnC, TouchPhase::Ended)}, {1, 1}, {0, 0}, 0},
        {"steering finger first, then a second finger presses A",
         {touchAt(kOnNoElement, TouchPhase::Began),
          twoFingers(kOnNoElement, TouchPhase::Moved, kOnA, TouchPhase::Began),
          twoFingers(kOnNoElement, TouchPhase::Moved, kOnA, TouchPhase::Ended),
          touchAt(kOnNoElement, TouchPhase::Moved)},
         {1, 1, 1, 1}, {0, 0, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        ButtonsScene s;
        ASSERT_NE(s.probe, nullptr);
        s.rig.play(c.frames);
        EXPECT_EQ(s.probe->touches, c.touchesSeen) << c.what;
        EXPECT_EQ(s.probe->firstFinger, c.firstFingerSeen) << c.what;
        EXPECT_EQ(ButtonsScene::clicks(s.a), c.clicksOfA) << c.what;
    }
}

TEST(UiSystemTest, HeldButtonLooksPressedOnlyWhileThePointerIsOverIt) {
    ButtonsScene s;
    ASSERT_NE(s.probe, nullptr);
    auto* button = s.b->getComponent<Button>();
    auto* image = s.b->getComponent<engine::Image>();
    image->color = engine::Color(1, 0.5f, 1, 1);
    button->pressedColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    button->disabledColor = engine::Color(1, 1, 1, 0.25f);

    s.rig.play({mouseAt(kOnB, true)});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->drawnColor(), engine::Color(0.5f, 0.25f, 0.5f, 1));
    s.rig.play({mouseAt(kOnNoElement, true)});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(image->drawnColor(), engine::Color(1, 0.5f, 1, 1));
    s.rig.play({mouseAt(kOnB, true)});
    EXPECT_TRUE(button->isPressed());
    s.rig.play({mouseAt(kOnB, false)});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(ButtonsScene::clicks(s.b), 1);

    button->interactable = false;
    s.rig.world.frame();
    EXPECT_EQ(image->drawnColor(), engine::Color(1, 0.5f, 1, 0.25f));
}

// Two overlapping buttons in one canvas and one in a canvas of a higher sortingOrder made
// earlier; a cover over a fourth button, and a labelled fifth.
const char* kStackScene = R"({"objects": [
  {"name": "High", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
    {"name": "OnTopCanvas", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [0, 400], "sizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "UiTestCounter"},
      {"type": "Button", "onClick": [{"target": "OnTopCanvas", "component": "UiTestCounter", "operation": "count"}]}]}]},
  {"name": "Low", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
    {"name": "UnderCanvas", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [0, 400], "sizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "UiTestCounter"},
      {"type": "Button", "onClick": [{"target": "UnderCanvas", "component": "UiTestCounter", "operation": "count"}]}]},
    {"name": "Back", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "UiTestCounter"},
      {"type": "Button", "onClick": [{"target": "Back", "component": "UiTestCounter", "operation": "count"}]}]},
    {"name": "Front", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [50, 0], "sizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "UiTestCounter"},
      {"type": "Button", "onClick": [{"target": "Front", "component": "UiTestCounter", "operation": "count"}]}]},
    {"name": "Locked", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [300, 0], "sizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "UiTestCounter"},
      {"type": "Button", "onClick": [{"target": "Locked", "component": "UiTestCounter", "operation": "count"}]}]},
    {"name": "Cover", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [300, 0], "sizeDelta": [100, 100]},
      {"type": "Image", "color": [0, 0, 0, 0.5]}]},
    {"name": "Labelled", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [600, 0], "sizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "UiTestCounter"},
      {"type": "Button", "onClick": [{"target": "Labelled", "component": "UiTestCounter", "operation": "count"}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "Play"}]}]}]}
]})";

TEST(UiSystemTest, TopmostElementTakesThePress) {
    registerTestTypes();
    ui_test::UiRig rig;
    ASSERT_EQ(rig.world.loadText(kStackScene).size(), 2u);
    rig.world.frame();
    auto clicks = [&](const char* name) { return rig.world.engine().find(name)->getComponent<Counter>()->clicks; };

    rig.mouseClick({75, 50});  // Back and Front overlap: the later sibling is on top
    EXPECT_EQ(clicks("Front"), 1);
    EXPECT_EQ(clicks("Back"), 0);
    rig.mouseClick({25, 50});  // only Back there
    EXPECT_EQ(clicks("Back"), 1);
    rig.mouseClick({50, 450});  // the higher sortingOrder wins, though its canvas came first
    EXPECT_EQ(clicks("OnTopCanvas"), 1);
    EXPECT_EQ(clicks("UnderCanvas"), 0);
    rig.mouseClick({350, 50});  // a cover that belongs to no button blocks the one beneath
    EXPECT_EQ(clicks("Locked"), 0);
    rig.world.engine().find("Cover")->getComponent<engine::Image>()->raycastTarget = false;
    rig.mouseClick({350, 50});  // seen but not hit: the press goes through
    EXPECT_EQ(clicks("Locked"), 1);
    rig.mouseClick({650, 50});  // the label is hit, and its button is pressed
    EXPECT_EQ(clicks("Labelled"), 1);

    // Draw order, back to front: the low canvas's tree, then the high canvas.
    std::vector<std::string> order;
    for (const auto& e : rig.ui.elements()) order.push_back(e.rect->object().name());
    EXPECT_EQ(order, (std::vector<std::string>{"UnderCanvas", "Back", "Front", "Locked", "Cover", "Labelled", "Label",
                                               "OnTopCanvas"}));
}

// Asks for the mouse pointer each frame as the game does: captured for steering, or free.
class PointerAsker : public engine::Behaviour {
public:
    bool capture = false;
    bool free = false;
    void onFrame() override {
        if (capture) engine::Input::capturePointer();
        if (free) engine::Input::freePointer();
    }
};

// The pointer is captured only while something steers with it and nothing on screen is there to
// be pressed: a button the focus could go to (a panel, a menu) keeps it free, and so does an
// explicit ask (the pause); buttons that cannot be pressed or are hidden do not count.
TEST(UiSystemTest, ThePointerIsCapturedForSteeringUnlessAPanelOrAnAskWantsItFree) {
    engine::TypeRegistry::global()
        .type<PointerAsker>("UiTestPointerAsker")
        .field("capture", &PointerAsker::capture)
        .field("free", &PointerAsker::free);
    struct Case {
        const char* what;
        bool capture, free;
        std::function<void(ButtonsScene&)> change;
        bool captured;
        bool holdsPointer = true;  // a window's mouse; a script or a bot has no pointer to hold
    } cases[] = {
        {"nothing steers", false, false, {}, false},
        {"steering, with buttons A and B up", true, false, {}, false},
        {"steering, the buttons' canvas hidden", true, false, [](ButtonsScene& s) { s.main->getComponent<Canvas>()->setEnabled(false); }, true},
        {"steering, A and B not focusable (the flight's own buttons)", true, false,
         [](ButtonsScene& s) { s.a->getComponent<Button>()->focusable = s.b->getComponent<Button>()->focusable = false; }, true},
        {"steering, only C left, which cannot be pressed", true, false,
         [](ButtonsScene& s) { s.a->setActive(false), s.b->setActive(false); }, true},
        {"steering, A and B gone, but something asks for the pointer free", true, true,
         [](ButtonsScene& s) { s.a->setActive(false), s.b->setActive(false); }, false},
        {"steering with no pointer to hold: the buttons are not looked at", true, false, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonsScene s;
        ASSERT_NE(s.probe, nullptr);
        s.rig.world.input().setHoldsPointer(c.holdsPointer);
        if (c.change) c.change(s);
        auto* asker = s.rig.world.loadText(R"({"objects": [{"name": "Asker", "components": [{"type": "UiTestPointerAsker"}]}]})")
                          .at(0)
                          ->getComponent<PointerAsker>();
        asker->capture = c.capture;
        asker->free = c.free;
        s.rig.world.frames(2);
        const engine::InputSystem& input = s.rig.world.inputSystem();
        EXPECT_EQ(input.pointerCaptureWanted(), c.captured);
        asker->capture = asker->free = false;
        s.rig.world.frame();
        EXPECT_FALSE(input.pointerCaptureWanted()) << "the asks of a frame are forgotten in the next";
    }
}

}  // namespace

namespace {

// A headless frame lays the UI out once, at its start. What changes after that is laid out when
// the UI is drawn - once, however often that frame is drawn - or else at the next frame's start.
TEST(UiSystemTest, ChangesAreLaidOutOnceForDrawingOrAtTheNextFrame) {
    ui_test::UiRig rig;
    ASSERT_FALSE(rig.world.loadText(R"({"objects": [
      {"name": "Main", "components": [{"type": "Canvas"}], "children": [
        {"name": "Tag", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "anchoredPosition": [10, 10], "sizeDelta": [50, 50]}]}]}]})")
                    .empty());
    rig.world.frame();
    SceneObject& tag = *rig.world.engine().find("Tag");
    auto& rect = *tag.getComponent<engine::RectTransform>();
    const float x0 = tag.localPosition().x;

    rect.anchoredPosition.x += 5;
    rig.ui.layoutForDrawing();
    EXPECT_FLOAT_EQ(tag.localPosition().x, x0 + 5) << "drawn as it was before the change";
    rect.anchoredPosition.x += 5;
    rig.ui.layoutForDrawing();  // the same frame drawn again
    EXPECT_FLOAT_EQ(tag.localPosition().x, x0 + 5) << "laid out again for a second draw";

    rig.world.frame();
    EXPECT_FLOAT_EQ(tag.localPosition().x, x0 + 10);
    rect.anchoredPosition.x += 5;  // nothing draws this one
    rig.world.frame();
    EXPECT_FLOAT_EQ(tag.localPosition().x, x0 + 15);
}

}  // namespace
