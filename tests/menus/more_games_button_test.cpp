// The more-games button per scene, and per panel open in it.
#include "menus/more_games_button.h"

#include <gtest/gtest.h>

#include "menu_world.h"

namespace {

using menus_test::MenuWorld;

// The same objects under every scene name.
const char* kScene = R"({ "objects": [
  { "name": "Controller", "components": [ { "type": "Moregamecontroller", "moregamesbutton": "MoreGames" } ] },
  { "name": "MoreGames", "active": false },
  { "name": "RetryMenu", "active": false }, { "name": "SettingMenu", "active": false }, { "name": "infoMenu", "active": false }
] })";

// Every case loads the same objects into a fresh world, so only the scene's name, the open panel
// and the button's earlier state can decide the outcome.
TEST(MoregamecontrollerTest, TheButtonPerSceneAndPanel) {
    struct Case {
        const char* scene;
        const char* panelOpen;  // "" for none
        // Set opposite to the expected state in every scene but Opening, so a pass there proves
        // the frame changed it. Opening is tried from both states and must keep each.
        bool shownBefore;       // the button's state before the frame
        bool shown;
    };
    const Case cases[] = {
        {"main", "", true, false},          {"main", "RetryMenu", false, true}, {"main", "SettingMenu", true, false},
        {"Menu", "", false, true},          {"Menu", "SettingMenu", true, false}, {"Menu", "infoMenu", true, false},
        {"Menu", "RetryMenu", false, true}, {"Tutorial", "RetryMenu", true, false},
        {"ZephGamesSampleScene", "", true, false}, {"Opening", "", true, true}, {"Opening", "", false, false},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        ASSERT_TRUE(world.open(c.scene, kScene));
        if (*c.panelOpen) world.byName(c.panelOpen).setActive(true);
        // Done after the load, because the scene's text starts the button inactive, and before the
        // single frame whose effect is checked.
        world.byName("MoreGames").setActive(c.shownBefore);
        world.w.frame();
        EXPECT_EQ(world.active("MoreGames"), c.shown) << c.scene << " with " << c.panelOpen;
    }
}

TEST(MoregamecontrollerTest, ClosingAPanelInTheMenuBringsTheButtonBackTheNextFrame) {
    MenuWorld world;
    ASSERT_TRUE(world.open("Menu", kScene));
    world.byName("SettingMenu").setActive(true);
    world.w.frame();
    // Shows the panel really hid the button, so its return below can only come from closing the
    // panel in the same loaded scene.
    EXPECT_FALSE(world.active("MoreGames"));
    world.byName("SettingMenu").setActive(false);
    world.w.frame();
    EXPECT_TRUE(world.active("MoreGames"));
}

}  // namespace
