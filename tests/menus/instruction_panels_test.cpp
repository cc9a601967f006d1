// The two instruction panels: their timing, the game held while each is up, and "done".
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

TEST_F(InstrustionsTest, ANewPlayerWorksThroughBothPanelsWithTheGameHeldUnderEach) {
    start();
    EXPECT_NEAR(secondsUntilOpen("HowToPlay"), 1.0, 0.05);
    EXPECT_TRUE(engine::Time::held());
    // Read as long as the player likes: no game time passes, and the second panel waits too.
    const double at = w.engine().time().time;
    w.frames(600);
    EXPECT_EQ(w.engine().time().time, at);
    EXPECT_FALSE(active("WhatToDo"));
    panels->gotit1();
    EXPECT_FALSE(engine::Time::held());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_NEAR(secondsUntilOpen("WhatToDo"), 1.0, 0.05);
    EXPECT_TRUE(engine::Time::held());
    EXPECT_EQ(stored("done"), 0);
    panels->gotit2();
    EXPECT_FALSE(engine::Time::held());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(stored("done"), 1);
}

TEST_F(InstrustionsTest, APanelAnsweredDuringThePauseLeavesThePauseHoldingTheGame) {
    start();
    secondsUntilOpen("HowToPlay");
    engine::TimeHold pause;  // as Point's pause holds it
    pause.set(true);
    panels->gotit1();
    EXPECT_TRUE(engine::Time::held()) << "the panel's button let go of the pause's hold";
    pause.set(false);
    EXPECT_FALSE(engine::Time::held());
}

TEST_F(InstrustionsTest, PanelsOnceDoneNeverOpenAndTheGameKeepsItsSpeed) {
    put("done", 1);
    start();
    EXPECT_FALSE(active("Instructions"));
    w.frames(180);
    EXPECT_FALSE(active("HowToPlay"));
    EXPECT_FALSE(active("WhatToDo"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(engine::Time::held());
    EXPECT_EQ(panels->done, 1);
}

}  // namespace
