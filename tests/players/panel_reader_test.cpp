// The hand that answers the panels the game waits at: the player's own readings pass through,
// a panel's button that comes up is tapped once it has been looked at for a moment (not
// before, and not a covered one), and the baselines of the command line (idle, random) answer
// the first game's panels so that their games go on.
#include "players/panel_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/command_line.h"
#include "platform/app/player_registry.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/button.h"
#include "players/run_players.h"
#include "progress/progress_keys.h"
#include "support/progress_and_services.h"
#include "support/test_world.h"

namespace panel_reader_test {

// A canvas with the first game's first panel button and a cover that can be put over it.
const char* kPanel = R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas", "uiScaleMode": 0 } ],
  "children": [
    { "name": "HowToPlayButton", "active": false, "components": [ { "type": "RectTransform", "sizeDelta": [200, 80] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Cover", "active": false, "components": [ { "type": "RectTransform", "sizeDelta": [400, 200] },
        { "type": "Image" } ] } ] } ] })";

// The player behind the hand: a mouse that moves every frame.
class Mover : public engine::InputSource {
public:
    void read(engine::RawInput& out, float) override { out.mouseDelta = {3, 1}; }
};

TEST(PanelReaderTest, ThePlayersReadingsPassAndAPanelIsAnsweredAfterItsLook) {
    testing_support::TestWorld w;
    ASSERT_FALSE(w.loadText(kPanel).empty());
    Skyrig::PanelReader hand(std::make_unique<Mover>());
    w.inputSystem().setSource(&hand);
    int clicks = 0;
    engine::SceneObject* button = nullptr;
    for (auto& o : w.engine().allObjects())
        if (o->name() == "HowToPlayButton") button = o.get();
    ASSERT_NE(button, nullptr);
    button->getComponent<engine::Button>()->addListener([&] { ++clicks; });

    w.frames(60);
    EXPECT_EQ(clicks, 0) << "a tap with no panel up";
    EXPECT_FLOAT_EQ(w.inputSystem().axis("Mouse X"), 0.3f) << "the player's own movement is lost";

    button->setActive(true);
    w.frames(hand.readingFrames);
    EXPECT_EQ(clicks, 0) << "answered before it was read";
    w.frames(4);
    EXPECT_EQ(clicks, 1);
    w.inputSystem().setSource(nullptr);
}

TEST(PanelReaderTest, ACoveredButtonIsNotPressed) {
    testing_support::TestWorld w;
    ASSERT_FALSE(w.loadText(kPanel).empty());
    Skyrig::PanelReader hand(std::make_unique<engine::ScriptedInput>());
    w.inputSystem().setSource(&hand);
    int clicks = 0;
    for (auto& o : w.engine().allObjects()) {
        if (o->name() == "HowToPlayButton") {
            o->setActive(true);
            o->getComponent<engine::Button>()->addListener([&] { ++clicks; });
        }
        if (o->name() == "Cover") o->setActive(true);
    }
    w.frames(120);
    EXPECT_EQ(clicks, 0);
    w.inputSystem().setSource(nullptr);
}

TEST(PanelReaderTest, TheBaselinesAnswerTheFirstGamesPanelsAndFlyOn) {
    for (const char* kind : {"idle", "random"}) {
        SCOPED_TRACE(kind);
        testing_support::ProgressAndServices saved;  // a first game: the panels are due
        engine::PhysicsWorld physics;
        testing_support::TestWorld w;
        w.engine().addSubsystem(physics);
        engine::CommandLine cl;
        cl.seed = 3;
        auto player = Skyrig::players().make(kind, cl);
        ASSERT_NE(player, nullptr);
        w.inputSystem().setSource(&player->input());
        ASSERT_TRUE(w.loadScene("main"));
        bool sawPanel = false;
        for (int frame = 0; frame < 600 && !player->gameOver(); ++frame) {
            w.frame();
            sawPanel = sawPanel || engine::Time::held();
        }
        EXPECT_TRUE(sawPanel) << "no panel held the game";
        EXPECT_EQ(Skyrig::read(Skyrig::Done), 1) << "the panels were not answered";
        EXPECT_GT(w.engine().time().time, 4.0) << "the game did not go on after them";
        w.inputSystem().setSource(nullptr);
        w.engine().removeSubsystem(physics);
    }
}

}  // namespace panel_reader_test
