// The store-page prompt: when it shows, and the declines that end it for good.
#include "menus/store_prompt.h"

#include <gtest/gtest.h>

#include "menu_world.h"

namespace {

using menus_test::MenuWorld;
using Skyrig::heyon;
using Skyrig::Selectionmnu;

const char* kPrompt = R"({ "objects": [
  { "name": "Prompt", "components": [ { "type": "heyon", "Hey": "Hey" } ] }, { "name": "Hey", "active": false }
] })";

TEST(HeyonTest, ThePromptShowsOnlyOnceTheTutorialIsDoneAndWhileOpenIs0) {
    struct Case {
        int tutorialCopy, open;
        bool shown;
    };
    const Case cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}, {0, 1, false}, {2, 0, false}};
    for (const Case& c : cases) {
        MenuWorld world;
        Selectionmnu::Tutorial = c.tutorialCopy;
        world.put("open", c.open);
        ASSERT_TRUE(world.open("Menu", kPrompt));
        world.w.frame();
        EXPECT_EQ(world.active("Hey"), c.shown) << "tut copy " << c.tutorialCopy << ", open " << c.open;
    }
}

// A run of the game is a process: `cancelled` is process-long, the store outlives it.
TEST(HeyonTest, TwoDeclinesInOneRunEndThePromptOneARunNever) {
    MenuWorld world;
    auto run = [&](int declines) {
        heyon::cancelled = 0;  // a new process
        Selectionmnu::Tutorial = 1;
        EXPECT_TRUE(world.open("Menu", kPrompt));
        world.w.frame();
        const bool shown = world.active("Hey");
        for (int i = 0; i < declines; ++i) world.component<heyon>("Prompt").no();
        return shown;
    };
    for (int r = 0; r < 5; ++r) {
        EXPECT_TRUE(run(1)) << "run " << r;
        EXPECT_EQ(world.stored("open"), 0);
    }
    EXPECT_TRUE(run(2));
    EXPECT_EQ(world.stored("open"), 1);
    EXPECT_FALSE(run(0));
    // A third and later decline in one run change nothing.
    world.put("open", 0);
    run(0);
    world.component<heyon>("Prompt").no();
    world.component<heyon>("Prompt").no();
    world.put("open", 5);
    world.component<heyon>("Prompt").no();
    EXPECT_EQ(world.stored("open"), 5);
    EXPECT_EQ(heyon::cancelled, 3);
}

}  // namespace
