// The layout kept between frames: a steady frame makes no whole layout, an element placed by
// code has its place read back all the same, every change the layout reads shows by the next
// frame exactly as a whole layout would show it, and a toggle undone before the next frame
// costs no whole layout.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui_test_world.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// A panel stretched over the canvas with a label pinned to its top right corner and a button
// at its bottom left, and a marker code moves about.
const char* kKeptLayoutScene = R"({"objects": [
  {"name": "Main", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]}],
     "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-10, -10], "sizeDelta": [100, 30]},
        {"type": "Image"}]},
      {"name": "Press", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [10, 10], "sizeDelta": [80, 40]},
        {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Marker", "components": [
      {"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"}]}]},
  {"name": "Over", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
    {"name": "Badge", "components": [{"type": "RectTransform", "sizeDelta": [30, 30]}, {"type": "Image"}]}]}
]})";

struct LayoutScene {
    LayoutScene() {
        EXPECT_EQ(rig.world.loadText(kKeptLayoutScene).size(), 2u);
        rig.world.frame();
        press = &find("Press");
    }
    SceneObject& find(const char* name) { return *rig.world.engine().find(name); }
    engine::RectTransform& rect(const char* name) { return *find(name).getComponent<engine::RectTransform>(); }

    // What a player could tell from the layout: each element drawn, in order, with the place
    // it was given, its anchoredPosition and its lower left corner on the screen, and the tint
    // on the button.
    std::string seen() {
        std::string s;
        auto add = [&s](Vec2 v) { s += " " + std::to_string(v.x) + "," + std::to_string(v.y); };
        for (const auto& e : rig.ui.elements()) {
            s += e.rect->object().name();
            add(Vec2(e.rect->object().localPosition()));
            add(e.rect->anchoredPosition);
            add(Vec2(e.rect->worldCornersAsPlaced()[0]));
            s += "; ";
        }
        s += "tint " + std::to_string(press->getComponent<engine::Image>()->tint().a);
        return s;
    }

    ui_test::UiRig rig;
    SceneObject* press = nullptr;  // kept: a look-up by name misses it while it is hidden
};

TEST(UiSystemLayoutTest, SteadyFramesKeepTheLayoutAndAMovedElementIsReadBack) {
    LayoutScene scene;
    const std::uint64_t layouts = scene.rig.ui.layoutCount();
    scene.rig.world.frames(3);
    EXPECT_EQ(scene.rig.ui.layoutCount(), layouts) << "nothing changed";

    SceneObject& marker = scene.find("Marker");
    marker.setPosition(marker.position() + Vec3(30, -20, 0));
    scene.rig.world.frame();
    EXPECT_EQ(scene.rig.ui.layoutCount(), layouts) << "one element placed by code needs no whole layout";
    const std::string refreshed = scene.seen();
    EXPECT_NE(refreshed.find("Marker"), std::string::npos);
    scene.rig.world.frame();  // the step after the read-back, as a whole layout makes it
    const std::string settled = scene.seen();
    scene.rig.ui.layout();
    EXPECT_EQ(scene.seen(), settled);
    EXPECT_FLOAT_EQ(scene.rect("Marker").anchoredPosition.x, 30.f);
    EXPECT_FLOAT_EQ(scene.rect("Marker").anchoredPosition.y, -20.f);
}

TEST(UiSystemLayoutTest, EveryChangeTheLayoutReadsShowsAtTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(LayoutScene&)> change;
        bool shows = true;  // false: the layout undoes the change
    };
    const std::vector<Case> cases = {
        {"a parent's size", [](LayoutScene& s) { s.rect("Panel").sizeDelta = {-100, -100}; }},
        {"anchors", [](LayoutScene& s) { s.rect("Label").anchorMin = s.rect("Label").anchorMax = {0.5f, 1.f}; }},
        {"a pivot", [](LayoutScene& s) { s.rect("Label").pivot = {0.f, 0.f}; }},
        {"an anchored position", [](LayoutScene& s) { s.rect("Press").anchoredPosition = {50, 60}; }},
        {"the screen's size", [](LayoutScene&) { engine::Screen::setSize(800, 600); }},
        {"a canvas's settings",
         [](LayoutScene& s) { s.find("Main").getComponent<engine::Canvas>()->referenceResolution = {640, 360}; }},
        {"a canvas's order", [](LayoutScene& s) { s.find("Over").getComponent<engine::Canvas>()->sortingOrder = -1; }},
        {"an element hidden", [](LayoutScene& s) { s.find("Label").setActive(false); }},
        {"an image disabled", [](LayoutScene& s) { s.find("Label").getComponent<engine::Image>()->setEnabled(false); }},
        {"an element moved in the tree", [](LayoutScene& s) { s.find("Label").setParent(&s.find("Main"), false); }},
        {"an element made", [](LayoutScene& s) {
             SceneObject& o = s.rig.world.engine().createObject("Made", &s.find("Panel"));
             o.addComponent<engine::RectTransform>().anchoredPosition = {5, 5};
             o.addComponent<engine::Image>();
         }},
        {"an element destroyed", [](LayoutScene& s) { s.rig.world.engine().destroyImmediate(s.find("Label")); }},
        {"a canvas moved", [](LayoutScene& s) { s.find("Main").setPosition({1, 2, 0}); }, false},
        {"a button made unusable", [](LayoutScene& s) { s.find("Press").getComponent<engine::Button>()->interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutScene scene;
        const std::string before = scene.seen();
        c.change(scene);
        scene.rig.world.frame();
        const std::string refreshed = scene.seen();
        if (c.shows)
            EXPECT_NE(refreshed, before) << "the change shows";
        else
            EXPECT_EQ(refreshed, before) << "the layout put it back";
        scene.rig.ui.layout();
        EXPECT_EQ(scene.seen(), refreshed) << "as a whole layout shows it";
    }
}

// A game may hide something and show it again in one frame, every frame: the tree is then as
// it was, and the layout is kept; a toggle not undone is laid out. Either way the layout shows
// what a whole layout shows.
TEST(UiSystemLayoutTest, ATreeToggledBackInAFrameKeepsItsLayout) {
    struct Case {
        const char* what;
        std::function<void(LayoutScene&)> change;
        bool laidOut;
    };
    const std::vector<Case> cases = {
        {"an element hidden and shown again",
         [](LayoutScene& s) {
             SceneObject& label = s.find("Label");
             label.setActive(false);
             label.setActive(true);
         },
         false},
        {"an image disabled and enabled again",
         [](LayoutScene& s) {
             auto* image = s.find("Label").getComponent<engine::Image>();
             image->setEnabled(false);
             image->setEnabled(true);
         },
         false},
        {"a panel and a button, each hidden and shown again",
         [](LayoutScene& s) {
             SceneObject& panel = s.find("Panel");
             SceneObject& press = s.find("Press");
             panel.setActive(false);
             press.setActive(false);
             press.setActive(true);
             panel.setActive(true);
         },
         false},
        {"an element hidden", [](LayoutScene& s) { s.find("Label").setActive(false); }, true},
        {"hidden, shown and hidden again",
         [](LayoutScene& s) {
             SceneObject& label = s.find("Label");
             for (bool shown : {false, true, false}) label.setActive(shown);
         },
         true},
        {"a panel hidden and shown again, and its button hidden",
         [](LayoutScene& s) {
             SceneObject& panel = s.find("Panel");
             panel.setActive(false);
             panel.setActive(true);
             s.find("Press").setActive(false);
         },
         true},
        {"one image disabled and enabled again, another disabled",
         [](LayoutScene& s) {
             auto* label = s.find("Label").getComponent<engine::Image>();
             label->setEnabled(false);
             label->setEnabled(true);
             s.find("Badge").getComponent<engine::Image>()->setEnabled(false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutScene scene;
        const std::string before = scene.seen();
        const std::uint64_t layouts = scene.rig.ui.layoutCount();
        c.change(scene);
        scene.rig.world.frame();
        EXPECT_EQ(scene.rig.ui.layoutCount() != layouts, c.laidOut);
        const std::string refreshed = scene.seen();
        if (c.laidOut)
            EXPECT_NE(refreshed, before) << "the change shows";
        else
            EXPECT_EQ(refreshed, before);
        scene.rig.ui.layout();
        EXPECT_EQ(scene.seen(), refreshed) << "as a whole layout shows it";
    }
}

// Hidden over two frames and shown in a third: each frame lays out what it shows.
TEST(UiSystemLayoutTest, AToggleSpreadOverFramesIsLaidOutEachTime) {
    LayoutScene scene;
    const std::string shown = scene.seen();
    SceneObject& label = scene.find("Label");
    label.setActive(false);
    std::uint64_t layouts = scene.rig.ui.layoutCount();
    scene.rig.world.frame();
    EXPECT_EQ(scene.rig.ui.layoutCount(), layouts + 1);
    const std::string hidden = scene.seen();
    EXPECT_EQ(hidden.find("Label"), std::string::npos);
    label.setActive(true);
    layouts = scene.rig.ui.layoutCount();
    scene.rig.world.frame();
    EXPECT_EQ(scene.rig.ui.layoutCount(), layouts + 1);
    EXPECT_EQ(scene.seen(), shown);
}

// An element moved by code while hidden costs no layout while it stays hidden; shown again,
// it stands where code put it, as a whole layout puts it.
TEST(UiSystemLayoutTest, AHiddenElementMovedByCodeWaitsForTheLayoutThatShowsIt) {
    LayoutScene scene;
    SceneObject& marker = scene.find("Marker");
    marker.setActive(false);
    scene.rig.world.frame();
    const std::uint64_t layouts = scene.rig.ui.layoutCount();
    for (int i = 0; i < 3; ++i) {
        marker.setPosition(marker.position() + Vec3(10, 5, 0));
        scene.rig.world.frame();
    }
    EXPECT_EQ(scene.rig.ui.layoutCount(), layouts);
    marker.setActive(true);
    scene.rig.world.frame();
    const std::string refreshed = scene.seen();
    EXPECT_FLOAT_EQ(scene.rect("Marker").anchoredPosition.x, 30.f);
    EXPECT_FLOAT_EQ(scene.rect("Marker").anchoredPosition.y, 15.f);
    scene.rig.ui.layout();
    EXPECT_EQ(scene.seen(), refreshed);
}

}  // namespace
