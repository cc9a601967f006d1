// The real tutorial scene, headless: when a flight fails, the red "try again" veil covers the
// screen until the tutorial starts over, and the SKIP buttons under it (the opening panel's
// and the corner's) still take a click and go on to the game; no lesson's panel covers the
// aircraft on a landscape screen; Escape answers the panel that is up.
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
#include "platform/render/camera.h"
#include "platform/core/screen.h"
#include "platform/ui/rect_transform.h"
#include "progress/progress_keys.h"
#include "support/progress_and_services.h"
#include "support/test_world.h"

namespace {

// Loads the real "Tutorial" scene into a headless world and drives it with scripted input. The
// scene moves on only as a test runs frames, so each test checks loaded, then steps with frame,
// frames or runUntil before it reads anything. Clicks and keys go in through script, one RawInput
// a frame, and results are read back from the engine's objects and scene name.
class Tutorial : public testing_support::ProgressAndServices {
public:
    // Physics and the scripted source go in before the scene loads, so its first frame already has
    // both. The load's result is kept in loaded because a gtest ASSERT cannot be used in a
    // constructor; the tests assert it instead.
    Tutorial() {
        w.engine().addSubsystem(physics);
        w.inputSystem().setSource(&script);
        loaded = w.loadScene("Tutorial");
    }
    // Detaches what the constructor attached while all members are still alive. w is declared last
    // and so destroyed first, which lets script and physics outlast the world that used them.
    ~Tutorial() {
        w.inputSystem().setSource(nullptr);
        w.engine().removeSubsystem(physics);
    }
    // Down and up at the middle of the named object, one frame each.
    void clickOn(const std::string& name) {
        engine::SceneObject* o = w.engine().find(name);
        // A failure here returns from clickOn only; the calling test carries on to its own checks.
        ASSERT_NE(o, nullptr) << name << " is not on screen";
        // Corners 0 and 2 lie opposite each other, so their average is the middle: (100, 40) and
        // (300, 100) give (200, 70).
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
        // A new scene for each button, since a skip that works leaves the tutorial.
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
        // Skipping must also leave 1 under Tut, not just change the scene.
        EXPECT_EQ(Skyrig::read(Skyrig::Tut), 1);
    }
}

TEST(TutorialSceneTest, NoLessonPanelCoversTheAircraftOnALandscapeScreen) {
    struct Size {
        int width, height;
    } sizes[] = {{1280, 720}, {1024, 768}, {2340, 1080}, {800, 360}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
        // Set before the scene is loaded, so that it is built at this size.
        engine::Screen::setSize(size.width, size.height);
        Tutorial t;
        ASSERT_TRUE(t.loaded);
        t.w.frames(2);
        engine::SceneObject* plane = t.w.engine().find("Plane");
        engine::SceneObject* camera = t.w.engine().find("Main Camera");
        ASSERT_TRUE(plane && camera);
        // The aircraft's middle, nose and tail on screen.
        std::vector<engine::Vec3> seen;
        for (float along : {-4.f, 0.f, 4.f})
            seen.push_back(camera->getComponent<engine::Camera>()->worldToScreenPoint(plane->position() + plane->forward() * along));
        std::vector<std::string> panels{"Welcome", "ReadyToFly"};
        for (int n = 1; n <= 8; ++n) panels.push_back("Lesson" + std::to_string(n));
        for (const std::string& name : panels) {
            SCOPED_TRACE(name);
            engine::SceneObject* panel = nullptr;
            // Walks all objects because a panel may still be inactive here, and the other tests
            // take a null from find to mean that a panel is not up.
            for (auto& o : t.w.engine().allObjects())
                if (o->isAlive() && o->name() == name) panel = o.get();
            ASSERT_NE(panel, nullptr);
            panel->setActive(true);
            // No frame runs between showing the panel and measuring it, so the layout is brought
            // up to date by hand.
            t.w.ui().layout();
            const auto c = panel->getComponent<engine::RectTransform>()->worldCornersAsPlaced();
            // A point is covered only when strictly inside on both axes. With a panel from x 240
            // to 1040, a nose at x 640 is clear only if its y is on or beyond an edge.
            for (const engine::Vec3& p : seen)
                EXPECT_FALSE(p.x > c[0].x && p.x < c[2].x && p.y > c[0].y && p.y < c[2].y)
                    << "the aircraft at (" << p.x << ", " << p.y << ") is under the panel from (" << c[0].x << ", "
                    << c[0].y << ") to (" << c[2].x << ", " << c[2].y << ")";
            panel->setActive(false);
        }
    }
    // Later tests in the process must not inherit the last size, 800 x 360.
    engine::Screen::reset();
}

TEST(TutorialSceneTest, EscapeAnswersThePanelThatIsUpAndTheGameGoesOn) {
    Tutorial t;
    ASSERT_TRUE(t.loaded);
    ASSERT_TRUE(t.w.runUntil([&] { return t.w.engine().find("Welcome") != nullptr; }, 3.0)) << "no opening panel";
    t.w.frame();
    // Checked first so that the false after Escape shows a real release of time.
    ASSERT_TRUE(engine::Time::held());
    engine::RawInput escape;
    escape.keysHeld.push_back(engine::Key::Escape);
    t.script.push(escape);
    t.w.frames(2);
    EXPECT_EQ(t.w.engine().find("Welcome"), nullptr) << "Escape left the opening panel up";
    EXPECT_FALSE(engine::Time::held());
    EXPECT_EQ(t.w.engine().scenes().activeSceneName(), "Tutorial") << "Escape skipped the tutorial";
}

}  // namespace
