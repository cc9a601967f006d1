// The main scene in a real window (Xvfb, Mesa's llvmpipe) with the bot flying: the picture has
// the sky above the canyon, the ground below, the time bar in its starting green at the top, the score
// written at the top left and the aim drawn as a small circle; after a crash the game-over menu
// covers it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "game_hooks.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/png_file.h"
#include "platform/scene_io/type_registry.h"
#include "support/game_window_suite.h"

namespace fs = std::filesystem;

namespace {

struct Area {
    float x0, y0, x1, y1;  // fractions of the picture, y from the top
};

template <typename Pred>
double share(const engine::PixelImage& img, Area a, Pred pred) {
    long hits = 0, all = 0;
    for (int y = static_cast<int>(a.y0 * img.height); y < static_cast<int>(a.y1 * img.height); ++y)
        for (int x = static_cast<int>(a.x0 * img.width); x < static_cast<int>(a.x1 * img.width); ++x, ++all)
            if (pred(img.at(x, y))) ++hits;
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

bool skyish(engine::Color c) { return c.b > 0.55f && c.b > c.r + 0.1f && c.b >= c.g; }
bool groundish(engine::Color c) { return c.g > c.b && c.g >= c.r; }
bool white(engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool near(engine::Color c, int r, int g, int b) {
    auto close = [](float v, int want) { return std::abs(v * 255.f - static_cast<float>(want)) <= 12.f; };
    return close(c.r, r) && close(c.g, g) && close(c.b, b);
}

class MainSceneWindowTest : public testing_support::GameWindowSuite {
protected:
    // Renders `frames` frames of "main" with the bot; `during` runs after each frame.
    std::optional<engine::PixelImage> shoot(const std::string& name, long frames,
                                            const std::function<void(long, engine::Engine&)>& during = {}) {
        engine::CommandLine cl = screenshotRun("main", name, frames);
        cl.bot = true;
        return playInWindow(
            cl,
            // a player who has been through the instruction panels
            [](engine::Runtime&) { engine::Prefs::setInt("done", 1); },
            [&](long frame, engine::Runtime& runtime) {
                if (during) during(frame, runtime.engine());
            });
    }

};

TEST_F(MainSceneWindowTest, FlyingShowsSkyGroundTheGreenBarAndTheScore) {
    engine::Vec3 aim{0};
    auto shot = shoot("flying", 60, [&](long, engine::Engine& eng) {
        if (engine::SceneObject* marker = eng.find("AimMarker")) aim = marker->position();
    });
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 1280);
    ASSERT_EQ(shot->height, 720);
    // The bar: 500 x 22 pixels, 28 pixels below the top edge, centred; full and green at start.
    for (float fx : {0.35f, 0.5f, 0.65f}) {
        engine::Color c = shot->at(static_cast<int>(fx * 1280), 39);
        EXPECT_TRUE(near(c, 36, 193, 39)) << "bar at x " << fx << " is " << c.r * 255 << "," << c.g * 255 << "," << c.b * 255;
    }
    // The canyon's walls take most of the view's upper half; the sky shows between them.
    EXPECT_GT(share(*shot, {0.3f, 0.12f, 0.7f, 0.45f}, skyish), 0.1) << "no sky above the canyon";
    EXPECT_GT(share(*shot, {0.0f, 0.75f, 1.0f, 1.0f}, groundish), 0.5) << "no ground at the bottom";
    EXPECT_GT(share(*shot, {0.018f, 0.053f, 0.22f, 0.13f}, white), 0.01) << "the score label is empty";
    // The aim is the small circle the lessons name: white round its rim, 13 pixels out, and
    // not in the ring between its hole's middle (where the nose's dot may sit) and its rim.
    ASSERT_GT(aim.z, 1.f) << "no aim marker on the screen";
    int rim = 0, hole = 0;
    for (float a = 0.f; a < 6.28f; a += 6.28f / 12.f) {
        auto at = [&](float r) { return shot->at(static_cast<int>(aim.x + r * std::cos(a)), 719 - static_cast<int>(aim.y + r * std::sin(a))); };
        rim += white(at(13.f)) ? 1 : 0;
        hole += white(at(7.f)) ? 1 : 0;
    }
    EXPECT_GE(rim, 10) << "the aim's rim is not a white circle";
    EXPECT_LE(hole, 2) << "the aim is filled, not a circle";
}

TEST_F(MainSceneWindowTest, ACrashBringsUpTheGameOverMenu) {
    bool crashed = false;
    auto shot = shoot("game_over", 200, [&](long frame, engine::Engine& eng) {
        if (frame != 30) return;
        diveIntoTheGround(eng);
        crashed = true;
    });
    ASSERT_TRUE(crashed);
    ASSERT_TRUE(shot);
    // The menu's backdrop darkens the picture, its title is written in white and the retry
    // button sits in the middle in green.
    EXPECT_GT(share(*shot, {0.3f, 0.07f, 0.7f, 0.18f}, white), 0.03) << "no GAME OVER title";
    engine::Color retry = shot->at(500, 360);  // left of its label
    EXPECT_TRUE(near(retry, 51, 166, 77)) << "retry button is " << retry.r * 255 << "," << retry.g * 255 << "," << retry.b * 255;
}

}  // namespace
