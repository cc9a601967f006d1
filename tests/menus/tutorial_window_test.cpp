// The tutorial in a real window (Xvfb, Mesa's llvmpipe) at 1280 x 720: the opening panel is up
// after its second, and a ring's lesson panel shows its text (white letters on the panel's
// navy, where the same panel with its text emptied shows none).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game_hooks.h"
#include "menus/controls_text.h"
#include "menus/point_intro.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/png_file.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/text.h"
#include "support/game_window_suite.h"
#include "support/system_libraries.h"

namespace fs = std::filesystem;

namespace {

const bool g_driverPinned = testing_support::pinSoftwareGlDriver();

// The text's box on a panel (800 x 250, 10 px above the bottom, centred), y from the top.
struct Box {
    int x0, y0, x1, y1;
};
constexpr Box kPanelText{280, 522, 1000, 624};

// The panel's navy, over whatever the scene shows through it (the valley is green, the sky pale).
bool panelNavy(engine::Color c) { return c.b > c.g && c.b > c.r && (c.r + c.g + c.b) / 3.f < 0.25f; }

// Pixels of the box brighter than the panel could be without letters on it.
long brightPixels(const engine::PixelImage& shot, Box b) {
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
        engine::CommandLine cl;
        cl.scene = "Tutorial";
        cl.frames = frames;
        cl.screenshot = (dir_ / (name + ".png")).string();
        cl.dataDir = (dir_ / ("data_" + name)).string();
        engine::LogMute quiet;
        engine::Runtime runtime(cl, Skyrig::gameHooks());
        engine::WindowHooks wh;
        wh.afterFrame = [&](long frame, const engine::Renderer&) {
            if (during) during(frame, runtime.engine());
            if (frame == frames - 1) {
                panelsOpen_.clear();
                for (const char* p : {"Welcome", "Lesson1"})
                    if (runtime.engine().find(p)) panelsOpen_ += p;
            }
            return true;
        };
        if (engine::runWindow(cl, runtime, wh) != 0) return std::nullopt;
        return engine::readPng(*cl.screenshot);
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
    EXPECT_FALSE(panelNavy(early->at(250, 470)));
    auto shot = shoot("opening", 80);
    ASSERT_TRUE(shot);
    EXPECT_EQ(panelsOpen_, "Welcome");
    EXPECT_TRUE(panelNavy(shot->at(250, 470)));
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
    EXPECT_TRUE(panelNavy(lesson->at(250, 470)));
    const long withText = brightPixels(*lesson, kPanelText);
    const long without = brightPixels(*blank, kPanelText);
    EXPECT_GT(withText, 400) << "no letters in the lesson's text box";
    EXPECT_LT(without, 40) << "the box is bright without its text";
}

}  // namespace
