// The aircraft menu in a real window (Xvfb, Mesa's llvmpipe) at 1280 x 720: six different
// aircraft turn over their cards, the coin balance and the lock covers show, a settings tap
// moves its mark, and the keyboard's focus frame reaches a buy button whose Return buys.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game_hooks.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/png_file.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas.h"
#include "support/game_window_suite.h"
#include "support/screen_regions.h"

namespace fs = std::filesystem;

namespace {

using testing_support::PixelBox;

// The six cards of the grid at 1280 x 720, left to right, top to bottom.
PixelBox card(int n) {
    const int col = (n - 1) % 3, row = (n - 1) / 3;
    const float w = 1244.f / 3.f, h = 262.f;
    return {static_cast<int>(18 + col * w + 9), static_cast<int>(96 + row * h + 9),
            static_cast<int>(18 + (col + 1) * w - 9), static_cast<int>(96 + (row + 1) * h - 9)};
}

float distance(engine::Color a, engine::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}
float brightness(engine::Color c) { return (c.r + c.g + c.b) / 3.f; }
bool near(engine::Color c, int r, int g, int b, float tolerance = 14.f) {
    auto close = [&](float v, int want) { return std::abs(v * 255.f - static_cast<float>(want)) <= tolerance; };
    return close(c.r, r) && close(c.g, g) && close(c.b, b);
}
std::string rgb(engine::Color c) {
    return std::to_string(static_cast<int>(c.r * 255)) + "," + std::to_string(static_cast<int>(c.g * 255)) + "," +
           std::to_string(static_cast<int>(c.b * 255));
}

class MenuWindowTest : public testing_support::GameWindowSuite {
protected:
    // Renders `frames` frames of "Menu" over a saved balance; `during` runs after each frame.
    std::optional<engine::PixelImage> shoot(const std::string& name, long frames, int coins,
                                            const std::function<void(long, engine::Engine&, engine::Runtime&)>& during = {}) {
        return playInWindow(
            screenshotRun("Menu", name, frames), [&](engine::Runtime&) { engine::Prefs::setInt("coins", coins); },
            [&](long frame, engine::Runtime& runtime) {
                if (during) during(frame, runtime.engine(), runtime);
            });
    }
};

TEST_F(MenuWindowTest, SixDifferentAircraftTurnOverTheirCards) {
    // The interface switched off for the last frame: only the models on the sky remain.
    auto shot = shoot("models", 40, 0, [](long frame, engine::Engine& eng, engine::Runtime&) {
        if (frame != 38) return;
        for (const char* c : {"MenuCanvas", "PanelCanvas"}) eng.find(c)->getComponent<engine::Canvas>()->setEnabled(false);
    });
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 1280);
    std::vector<engine::Color> means;
    for (int n = 1; n <= 6; ++n) {
        const PixelBox b = card(n);
        long count = 0;
        double r = 0, g = 0, bl = 0, cx = 0, cy = 0;
        for (int y = b.y0; y < b.y1; ++y) {
            const engine::Color sky = shot->at(b.x0 + 2, y);  // the sky at this height, beside the model
            for (int x = b.x0; x < b.x1; ++x) {
                const engine::Color c = shot->at(x, y);
                if (distance(c, sky) < 0.2f) continue;
                ++count, r += c.r, g += c.g, bl += c.b, cx += x, cy += y;
            }
        }
        ASSERT_GT(count, 400) << "no aircraft over card " << n;
        EXPECT_NEAR(cx / count, (b.x0 + b.x1) / 2.0, (b.x1 - b.x0) / 6.0) << "card " << n << " off centre";
        EXPECT_NEAR(cy / count, (b.y0 + b.y1) / 2.0, (b.y1 - b.y0) / 6.0) << "card " << n << " off centre";
        means.push_back({static_cast<float>(r / count), static_cast<float>(g / count), static_cast<float>(bl / count), 1.f});
    }
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_GT(distance(means[a], means[b]), 0.06f) << "aircraft " << a + 1 << " and " << b + 1 << " look alike: "
                                                            << rgb(means[a]) << " and " << rgb(means[b]);
}

TEST_F(MenuWindowTest, TheBalanceTheLockCoversAndTheAffordableBuyButtonsShow) {
    auto shot = shoot("menu", 30, 1234);
    ASSERT_TRUE(shot);
    // The balance, in gold digits at the right of the coin box.
    long gold = 0;
    for (int y = 20; y < 70; ++y)
        for (int x = 860; x < 962; ++x)
            if (near(shot->at(x, y), 255, 209, 64, 40)) ++gold;
    EXPECT_GT(gold, 60) << "no balance in the coin box";
    // A cover darkens every card but the first, beside its model.
    const float free = brightness(shot->at(card(1).x0 + 4, card(1).y0 + 120));
    for (int n = 2; n <= 6; ++n)
        EXPECT_GT(free, 1.4f * brightness(shot->at(card(n).x0 + 4, card(n).y0 + 120))) << "card " << n << " has no cover";
    // 1234 coins buy aircraft 2 and 3: their buttons are green, the others dimmed.
    for (int n = 2; n <= 6; ++n) {
        const engine::Color buy = shot->at((card(n).x0 + card(n).x1) / 2 - 90, card(n).y1 - 52 - 36);
        if (n <= 3) {
            EXPECT_TRUE(near(buy, 41, 158, 77, 20)) << "buy " << n << " is " << rgb(buy);
        } else {
            EXPECT_LT(brightness(buy), 0.25f) << "buy " << n << " is " << rgb(buy);
        }
    }
}

TEST_F(MenuWindowTest, PressingASettingMovesItsMark) {
    int stored = 0;
    auto shot = shoot("settings", 30, 0, [&](long frame, engine::Engine& eng, engine::Runtime&) {
        if (frame == 5) click(eng, "SettingsButton");
        if (frame == 10) click(eng, "HighButton");
        stored = engine::Prefs::getInt("controls", 0);
    });
    ASSERT_TRUE(shot);
    const engine::Color high = shot->at(640 + 300 - 60, 360 - 150);
    const engine::Color medium = shot->at(640 + 140 - 60, 360 - 150);
    EXPECT_TRUE(near(high, 46, 173, 92)) << "HIGH is " << rgb(high);
    EXPECT_TRUE(near(medium, 76, 84, 107)) << "MEDIUM is " << rgb(medium);
    EXPECT_EQ(stored, 200);
}

TEST_F(MenuWindowTest, TheKeyboardFocusReachesABuyButtonAndReturnBuysIt) {
    engine::ScriptedInput keys;
    auto tapKey = [&](engine::Key k) {
        engine::RawInput down, up;
        down.keysHeld = {k};
        keys.push(down);
        keys.push(up);
    };
    tapKey(engine::Key::RightArrow);
    tapKey(engine::Key::RightArrow);
    auto steer = [&](long frame, engine::Engine&, engine::Runtime& rt) {
        if (frame == 10) rt.setInputSource(&keys);
    };
    auto focused = shoot("focus", 20, 1000, steer);
    ASSERT_TRUE(focused);
    // The frame sits just outside the buy button of aircraft 2 (220 x 72, 52 above the card's
    // bottom, centred).
    const int top = card(2).y1 - 52 - 72 - 2;
    EXPECT_TRUE(near(focused->at(640, top), 255, 217, 51, 30)) << "no focus frame over BUY 900: " << rgb(focused->at(640, top));

    // The same again, and Return.
    tapKey(engine::Key::RightArrow);
    tapKey(engine::Key::RightArrow);
    tapKey(engine::Key::Return);
    int unlocked = -1;
    auto bought = shoot("bought", 24, 1000, [&](long frame, engine::Engine& eng, engine::Runtime& rt) {
        steer(frame, eng, rt);
        unlocked = engine::Prefs::getInt("unlock2", 0);
    });
    ASSERT_TRUE(bought);
    EXPECT_EQ(unlocked, 1);
    // Its cover has gone: the card is as bright as the free one.
    EXPECT_NEAR(brightness(bought->at(card(2).x0 + 4, card(2).y0 + 120)), brightness(bought->at(card(1).x0 + 4, card(1).y0 + 120)),
                0.08f);
}

}  // namespace
