// The two instruction panels: their timing, the time scales they set, and "done".
#include "menus/instruction_panels.h"

#include <gtest/gtest.h>

#include "menu_world.h"

namespace {

using menus_test::MenuWorld;
using Skyrig::instrustions;

// The behaviour sits on the object it deactivates; the panels are elsewhere, closed.
const char* kPanels = R"({ "objects": [
  { "name": "Instructions", "components": [ { "type": "instrustions", "howtoplay": "HowToPlay", "whattodo": "WhatToDo",
      "instructions": "Instructions" } ] },
  { "name": "HowToPlay", "active": false }, { "name": "WhatToDo", "active": false }
] })";

class InstrustionsTest : public ::testing::Test, public MenuWorld {
protected:
    instrustions* panels = nullptr;
    void start() {
        ASSERT_TRUE(open("main", kPanels));
        panels = byName("Instructions").getComponent<instrustions>();
        w.frame();
    }
    // Runs frames until `name` opens; the game seconds it took.
    double secondsUntilOpen(const char* name) {
        const double from = w.engine().time().time;
        w.runUntil([&] { return active(name); }, 5.0);
        return w.engine().time().time - from;
    }
};

TEST_F(InstrustionsTest, ANewPlayerWorksThroughBothPanelsAtTheirSpeeds) {
    start();
    EXPECT_NEAR(secondsUntilOpen("HowToPlay"), 1.0, 0.05);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_FALSE(active("WhatToDo"));
    panels->gotit1();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_NEAR(secondsUntilOpen("WhatToDo"), 1.0, 0.05);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    EXPECT_EQ(stored("done"), 0);
    panels->gotit2();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(stored("done"), 1);
}

TEST_F(InstrustionsTest, PanelsOnceDoneNeverOpenAndTheGameKeepsItsSpeed) {
    put("done", 1);
    start();
    EXPECT_FALSE(active("Instructions"));
    w.frames(180);
    EXPECT_FALSE(active("HowToPlay"));
    EXPECT_FALSE(active("WhatToDo"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(panels->done, 1);
}

}  // namespace
