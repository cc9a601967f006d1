// A panel's wording of the controls follows the device the player last used: the mouse until
// anything is touched, then touch, the flying keys or the stick; keys that mouse players use
// too (C to hold the aim, Return) leave the wording as it was.
#include "menus/controls_text.h"

#include <gtest/gtest.h>

#include "menu_world.h"

namespace {

using menus_test::MenuWorld;

const char* kLabel = R"({ "objects": [ { "name": "Hint", "components": [ { "type": "Text" },
    { "type": "ControlsText", "mouse": "move the mouse", "touch": "drag a finger", "keys": "use the arrows",
      "gamepad": "use the stick" } ] },
  { "name": "Sparse", "components": [ { "type": "Text" }, { "type": "ControlsText", "mouse": "move the mouse" } ] }
] })";

engine::RawInput touching() {
    engine::RawInput in;
    engine::Touch t;
    t.position = {100, 100};
    in.touches.push_back(t);
    in.mouseDelta = {3, 0};  // the mouse events the system makes from a touch
    return in;
}
engine::RawInput keys(engine::Key k) {
    engine::RawInput in;
    in.keysHeld.push_back(k);
    return in;
}
engine::RawInput stick() {
    engine::RawInput in;
    in.stick = {0.6f, 0};
    in.keysHeld.push_back(engine::Key::Return);
    return in;
}
engine::RawInput mouse() {
    engine::RawInput in;
    in.mouseDelta = {0, -4};
    return in;
}

TEST(ControlsTextTest, TheWordingFollowsTheLastDeviceUsed) {
    MenuWorld world;
    ASSERT_TRUE(world.open("Tutorial", kLabel));
    world.w.frame();
    EXPECT_EQ(world.label("Hint"), "move the mouse");
    struct Step {
        engine::RawInput input;
        const char* hint;
        const char* sparse;  // a label with only the mouse's wording
    } steps[] = {
        {touching(), "drag a finger", "move the mouse"},
        {engine::RawInput{}, "drag a finger", "move the mouse"},  // nothing used: as it was
        {keys(engine::Key::LeftArrow), "use the arrows", "move the mouse"},
        {keys(engine::Key::C), "use the arrows", "move the mouse"},
        {mouse(), "move the mouse", "move the mouse"},
        {keys(engine::Key::C), "move the mouse", "move the mouse"},
        {keys(engine::Key::W), "use the arrows", "move the mouse"},
        {stick(), "use the stick", "move the mouse"},
        {mouse(), "move the mouse", "move the mouse"},
    };
    for (const Step& s : steps) world.w.input().push(s.input);
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        world.w.frame();
        EXPECT_EQ(world.label("Hint"), s.hint);
        EXPECT_EQ(world.label("Sparse"), s.sparse);
    }
}

}  // namespace
