// The tutorial in a real window (Xvfb, Mesa's llvmpipe) at 1280 x 720: the opening panel is up
// after its second, and a ring's lesson panel shows its text (white letters on the panel's
// navy, where the same panel with its text emptied shows none).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game_hooks.h"
#include "menus/controls_text.h"
#include "menus/tutorial_controller.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/png_file.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/text.h"
#include "players/run_players.h"
#include "support/game_window_suite.h"
#include "support/screen_regions.h"

namespace fs = std::filesystem;

namespace {

using testing_support::PixelBox;

// The text's box on a panel (800 x 250, 64 px below the top, centred: above the aircraft).
constexpr PixelBox kPanelText{280, 126, 1000, 228};
// A point of the panel clear of its words and buttons.
constexpr int kPanelX = 250, kPanelY = 300;

// The panel's navy, over whatever the scene shows through it (the valley is green, the sky pale).
bool panelNavy(engine::Color c) { return c.b > c.g && c.b > c.r && (c.r + c.g + c.b) / 3.f < 0.25f; }

// Pixels of the box brighter than the panel could be without letters on it.
long brightPixels(const engine::PixelImage& shot, PixelBox b) {
    long n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const engine::Color c = shot.at(x, y);
            if (c.r > 0.7f && c.g > 0.7f && c.b > 0.7f) ++n;
        }
    return n;
}

class TutorialWindowTest : public testing_support::GameWindowSuite {
protected:
    // Renders `frames` frames of "Tutorial"; `during` runs after each frame.
    std::optional<engine::PixelImage> shoot(const std::string& name, long frames,
                                            const std::function<void(long, engine::Engine&)>& during = {}) {
        return playInWindow(screenshotRun("Tutorial", name, frames), {}, [&](long frame, engine::Runtime& runtime) {
            if (during) during(frame, runtime.engine());
            if (frame == frames - 1) {
                panelsOpen_.clear();
                for (const char* p : {"Welcome", "Lesson1"})
                    if (runtime.engine().find(p)) panelsOpen_ += p;
            }
        });
    }

    // As the aircraft passing the first ring does, in that frame.
    static void passRing1(engine::Engine& eng) {
        auto* intro = eng.findObjectOfType<Skyrig::PointIntro>();
        engine::SceneObject* ring = eng.find("Ring1");
        if (intro && ring) intro->onTriggerEnter(*ring->getComponent<engine::Collider>());
    }

    std::string panelsOpen_;
};

TEST_F(TutorialWindowTest, TheOpeningPanelIsUpAfterItsSecond) {
    auto early = shoot("early", 30);
    ASSERT_TRUE(early);
    EXPECT_EQ(panelsOpen_, "");
    EXPECT_FALSE(panelNavy(early->at(kPanelX, kPanelY)));
    auto shot = shoot("opening", 80);
    ASSERT_TRUE(shot);
    EXPECT_EQ(panelsOpen_, "Welcome");
    EXPECT_TRUE(panelNavy(shot->at(kPanelX, kPanelY)));
    EXPECT_GT(brightPixels(*shot, kPanelText), 400) << "no letters on the opening panel";
}

TEST_F(TutorialWindowTest, ARingsLessonPanelShowsItsText) {
    auto lesson = shoot("lesson", 20, [](long frame, engine::Engine& eng) {
        if (frame == 10) passRing1(eng);
    });
    ASSERT_TRUE(lesson);
    EXPECT_EQ(panelsOpen_, "Lesson1");
    // The same panel with its text emptied (and its wording no longer put back each frame).
    auto blank = shoot("lesson_blank", 20, [](long frame, engine::Engine& eng) {
        if (frame == 10) passRing1(eng);
        if (frame < 10) return;
        if (engine::SceneObject* t = eng.find("Lesson1Text")) {
            t->getComponent<Skyrig::ControlsText>()->setEnabled(false);
            t->getComponent<engine::Text>()->text.clear();
        }
    });
    ASSERT_TRUE(blank);
    EXPECT_TRUE(panelNavy(lesson->at(kPanelX, kPanelY)));
    const long withText = brightPixels(*lesson, kPanelText);
    const long without = brightPixels(*blank, kPanelText);
    EXPECT_GT(withText, 400) << "no letters in the lesson's text box";
    EXPECT_LT(without, 40) << "the box is bright without its text";
}

// The pointer and xdotool's real mouse under Xvfb: captured from the start of the flight
// (SDL's relative mode), where its movement turns the aim, and let go while another window has
// the focus; free once the opening
// panel is up, when moving the mouse to its buttons turns the aim not at all; and SKIP, clicked
// there, goes on to the game.
TEST_F(TutorialWindowTest, ThePointerIsCapturedInFlightAndFreeForThePanelWhoseSkipWorks) {
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "needs xdotool";
    engine::CommandLine cl;
    cl.scene = "Tutorial";
    cl.frames = 400;
    cl.screenshot = (dir_ / "pointer.png").string();
    cl.dataDir = (dir_ / "data_pointer").string();
    engine::LogMute quiet;
    engine::Runtime runtime(cl, Skyrig::gameHooks(), Skyrig::players());
    auto focus = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&e);
    };
    auto aimDirection = [&] {
        engine::SceneObject* aim = runtime.engine().find("MouseAim");
        return aim ? aim->forward() : engine::Vec3(0);
    };
    bool capturedFlying = false, freeWithoutFocus = true, capturedAgain = false, freeForPanel = true;
    long panelAt = 0, mainAt = 0;
    engine::Vec3 aimInFlight{0}, aimBeforeReach{0}, aimAfterReach{0};
    engine::WindowHooks wh;
    wh.afterFrame = [&](long frame, const engine::Renderer&) {
        const bool captured = SDL_GetRelativeMouseMode() == SDL_TRUE;
        if (frame == 10) {
            capturedFlying = captured;
            focus(SDL_WINDOWEVENT_FOCUS_LOST);
        }
        if (frame == 12) {
            freeWithoutFocus = !captured;
            focus(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        if (frame == 14) capturedAgain = captured;
        // Captured, the mouse's movement turns the aim: 200 pixels right, 60 degrees (0.3 a pixel).
        if (frame == 16) {
            EXPECT_EQ(std::system("xdotool mousemove_relative -- 200 0"), 0);
        }
        if (frame == 30) aimInFlight = aimDirection();
        if (!panelAt && runtime.engine().find("Welcome")) {
            panelAt = frame;
            freeForPanel = !captured;
            aimBeforeReach = aimDirection();
            // The player reaches for SKIP: a long way right and down.
            EXPECT_EQ(std::system("xdotool mousemove 200 600 && xdotool mousemove 790 268"), 0);
        }
        if (panelAt && frame == panelAt + 10) {
            aimAfterReach = aimDirection();
            EXPECT_EQ(std::system("xdotool click 1"), 0);
        }
        if (!mainAt && runtime.engine().scenes().activeSceneName() == "main") mainAt = frame;
        return !mainAt;
    };
    ASSERT_EQ(engine::runWindow(cl, runtime, wh), 0);
    EXPECT_TRUE(capturedFlying) << "not captured while flying";
    EXPECT_TRUE(freeWithoutFocus) << "still captured while another window has the focus";
    EXPECT_TRUE(capturedAgain) << "not captured again with the focus back";
    EXPECT_NEAR(aimInFlight.x, std::sin(glm::radians(60.f)), 0.02f) << "the captured mouse did not turn the aim 60 degrees right";
    ASSERT_GT(panelAt, 0) << "the opening panel never came up";
    EXPECT_TRUE(freeForPanel) << "captured under the opening panel";
    EXPECT_GT(glm::dot(aimAfterReach, aimBeforeReach), 0.9999f)
        << "reaching for SKIP turned the aim from (" << aimBeforeReach.x << ", " << aimBeforeReach.y << ", "
        << aimBeforeReach.z << ") to (" << aimAfterReach.x << ", " << aimAfterReach.y << ", " << aimAfterReach.z << ")";
    EXPECT_GT(mainAt, panelAt) << "SKIP did not go on to the game";
}

}  // namespace
