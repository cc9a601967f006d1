// The real tutorial scene, headless: when a flight fails, the red "try again" veil covers the
// screen until the tutorial starts over, and the SKIP buttons under it (the opening panel's
// and the corner's) still take a click and go on to the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menus/tutorial_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/rect_transform.h"
#include "progress/progress_keys.h"
#include "support/progress_and_services.h"
#include "support/test_world.h"

namespace {

class Tutorial : public testing_support::ProgressAndServices {
public:
    Tutorial() {
        w.engine().addSubsystem(physics);
        w.inputSystem().setSource(&script);
        loaded = w.loadScene("Tutorial");
    }
    ~Tutorial() {
        w.inputSystem().setSource(nullptr);
        w.engine().removeSubsystem(physics);
    }
    // Down and up at the middle of the named object, one frame each.
    void clickOn(const std::string& name) {
        engine::SceneObject* o = w.engine().find(name);
        ASSERT_NE(o, nullptr) << name << " is not on screen";
        const auto c = o->getComponent<engine::RectTransform>()->worldCornersAsPlaced();
        engine::RawInput in;
        in.mousePosition = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        in.mouseButtons[0] = true;
        script.push(in);
        in.mouseButtons[0] = false;
        script.push(in);
        w.frames(2);
    }

    engine::LogCapture log;
    engine::PhysicsWorld physics;
    engine::ScriptedInput script;
    testing_support::TestWorld w;
    bool loaded = false;
};

TEST(TutorialSceneTest, SkipWorksUnderTheVeilOfAFailedFlight) {
    for (const char* skip : {"WelcomeSkipButton", "SkipButton"}) {
        SCOPED_TRACE(skip);
        Tutorial t;
        ASSERT_TRUE(t.loaded);
        ASSERT_TRUE(t.w.runUntil([&] { return t.w.engine().find("Welcome") != nullptr; }, 3.0)) << "no opening panel";
        auto* intro = t.w.engine().findObjectOfType<Skyrig::PointIntro>();
        ASSERT_NE(intro, nullptr);
        intro->timeLeft = -1.f;  // the bar runs out: the flight fails
        t.w.frame();
        ASSERT_NE(t.w.engine().find("Restart"), nullptr) << "no veil over the failed flight";
        t.clickOn(skip);
        t.w.frame();
        EXPECT_EQ(t.w.engine().scenes().activeSceneName(), "main") << "the click did not reach SKIP";
        EXPECT_EQ(Skyrig::read(Skyrig::Tut), 1);
    }
}

}  // namespace
