// The opening loaders and the keep-alive marker: which scene comes after how long, and what
// survives a load.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "menu_world.h"
#include "menus/dont_destroy_on_reload.h"
#include "menus/menu_after_wait.h"
#include "menus/splash_background_load.h"

namespace {

using menus_test::MenuWorld;

// Game seconds from the scene's start until a load of `next` has been asked for (a background
// load is then waited for, so the scene it read is known).
double secondsUntilLoad(MenuWorld& world, const std::string& next) {
    // Opening the scene was itself recorded; without this the wait below would end at once.
    world.loads.clear();
    engine::SceneManager& scenes = world.w.engine().scenes();
    world.w.runUntil([&] { return scenes.isLoadPending() || !world.asked().empty(); }, 20.0);
    // Read before the loop below, whose frames move the game clock on.
    const double at = world.w.engine().time().time;
    // Up to 200 pauses of 5 ms, about a second of real time, let a worker finish reading.
    for (int i = 0; i < 200 && scenes.isLoadPending(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        world.w.frame();
    }
    // The exact list fails on a wrong name, a second load or none at all. A scene without text
    // still counts, as its name is recorded before the text is looked up.
    EXPECT_EQ(world.asked(), std::vector<std::string>{next});
    return at;
}

TEST(SceneFlowTest, TheOpeningLoadersMoveOnAfterTheirTime) {
    struct Case {
        const char* scene;
        const char* next;
        float timeScale;
        double seconds;  // game time
    };
    const Case cases[] = {
        {R"({ "objects": [ { "name": "Loader", "components": [ { "type": "wait" } ] } ] })", "Menu", 1.f, 5.0},
        {R"({ "objects": [ { "name": "Loader", "components": [ { "type": "wait", "waittime": 2 } ] } ] })", "Menu", 0.5f, 2.0},
        {R"({ "objects": [ { "name": "Loader", "components": [ { "type": "ZephSplashLoadNext", "NextSceneName": "Menu" } ] } ] })",
         "Menu", 1.f, 3.6},
        {R"({ "objects": [ { "name": "Loader", "components": [ { "type": "ZephSplashLoadNext", "NextSceneName": "main" } ] } ] })",
         "main", 1.f, 3.6},
    };
    for (const Case& c : cases) {
        // The helper returns the clock's reading, not a difference, so each case needs a new
        // world.
        MenuWorld world;
        ASSERT_TRUE(world.open("Opening", c.scene));
        engine::Time::setTimeScale(c.timeScale);
        const double unscaledStart = world.w.engine().time().unscaledTime;
        EXPECT_NEAR(secondsUntilLoad(world, c.next), c.seconds, 0.04) << c.next;
        if (c.timeScale != 1.f) {
            // Two game seconds at half speed take 2 / 0.5 = 4 unscaled ones. The tolerance is
            // wider because this clock is read after the helper's waiting frames.
            EXPECT_NEAR(world.w.engine().time().unscaledTime - unscaledStart, c.seconds / c.timeScale, 0.1);
        }
    }
}

TEST(SceneFlowTest, MarkedObjectsSurviveLoadsAndEachVisitAddsACopy) {
    MenuWorld world;
    const char* scene = R"({ "objects": [ { "name": "Keeper", "components": [ { "type": "DontDestroyOnReload" } ] },
                                          { "name": "Plain" } ] })";
    ASSERT_TRUE(world.open("Menu", scene));
    ASSERT_TRUE(world.open("main", R"({ "objects": [ { "name": "Other" } ] })"));
    // The text of "main" has no Keeper, so the one found was carried over.
    EXPECT_NE(world.find("Keeper"), nullptr);
    EXPECT_EQ(world.find("Plain"), nullptr);
    ASSERT_TRUE(world.open("Menu", scene));
    int keepers = 0;
    // Counted over all objects, since find stops at the first match: one survivor plus one newly
    // built makes 2.
    for (auto& o : world.w.engine().allObjects())
        if (o->isAlive() && o->name() == "Keeper") ++keepers;
    EXPECT_EQ(keepers, 2);
}

}  // namespace
