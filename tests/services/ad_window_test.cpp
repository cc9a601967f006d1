// The ads in a real window (Xvfb, Mesa's llvmpipe) at 1280 x 720, over the game-over menu of
// "main": a shown interstitial covers the screen with its picture and pauses the audio, and its
// close button gives the menu back; a watched video shows the reward notice and pays. The game
// stands still (time scale 0, audio paused) while an ad is on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game_hooks.h"
#include "platform/app/ad_screen.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/png_file.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/image.h"
#include "services/ad_controller.h"
#include "support/game_window_suite.h"

namespace fs = std::filesystem;

namespace {

bool near(engine::Color c, engine::Color want, float tolerance = 14.f / 255.f) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance && std::abs(c.b - want.b) <= tolerance;
}

engine::SceneObject* anyNamed(engine::Engine& eng, const std::string& name) {
    for (auto& o : eng.allObjects())
        if (o->isAlive() && !o->isDestroyRequested() && o->name() == name) return o.get();
    return nullptr;
}

class AdWindowTest : public testing_support::GameWindowSuite {
protected:
    // Renders `frames` frames of "main" with ads that always fill within 0.2 s; the game-over
    // menu is shown from frame 2 on, as a game that has ended shows it. `during` runs after each
    // frame.
    std::optional<engine::PixelImage> shoot(const std::string& name, long frames,
                                            const std::function<void(long, engine::Engine&)>& during) {
        engine::CommandLine cl = screenshotRun("main", name, frames);
        // developer.tools: the BANNER button is a developer's, off in a players' deployment.
        cl.settings = {"ads.fillRate=1", "ads.fillDelay=0.2", "ads.rewardedSeconds=0.5", "ads.interstitialSeconds=30",
                       "developer.tools=true"};
        return playInWindow(
            cl, [](engine::Runtime&) { engine::Prefs::setInt("done", 1); },  // the instruction panels seen
            [&](long frame, engine::Runtime& runtime) {
                if (frame == 2) anyNamed(runtime.engine(), "RetryMenu")->setActive(true);
                during(frame, runtime.engine());
            });
    }

};

TEST_F(AdWindowTest, AShownInterstitialCoversTheScreenAndItsCloseButtonGivesTheMenuBack) {
    engine::Color band;
    bool pausedUnderAd = false;
    float scaleUnderAd = -1.f;
    auto covered = shoot("interstitial", 40, [&](long frame, engine::Engine& eng) {
        if (frame == 30) Skyrig::GoogleAdMobController::Instance()->ShowInterstitialAd();
        if (frame == 38) {
            pausedUnderAd = engine::AudioListener::paused();
            scaleUnderAd = engine::Time::timeScale();
            if (auto* b = anyNamed(eng, "AdBand")) band = b->getComponent<engine::Image>()->color;
        }
    });
    ASSERT_TRUE(covered);
    EXPECT_TRUE(pausedUnderAd);
    EXPECT_EQ(scaleUnderAd, 0.f);  // the game stands still under the ad
    // The lowest band of the picture runs across where the reward button sits.
    EXPECT_TRUE(near(covered->at(240, 720 - 144), band)) << "the ad's picture does not cover the menu";

    bool stillPaused = true;
    float scaleAfter = 0.f;
    bool screenGone = false;
    auto back = shoot("closed", 44, [&](long frame, engine::Engine& eng) {
        if (frame == 30) Skyrig::GoogleAdMobController::Instance()->ShowInterstitialAd();
        if (frame == 36) click(eng, engine::AdScreen::kCloseButtonName);
        if (frame == 43) {
            stillPaused = engine::AudioListener::paused();
            scaleAfter = engine::Time::timeScale();
            screenGone = anyNamed(eng, engine::AdScreen::kObjectName) == nullptr;
        }
    });
    ASSERT_TRUE(back);
    EXPECT_TRUE(screenGone);
    EXPECT_FALSE(stillPaused);
    EXPECT_GT(scaleAfter, 0.f);
    // The RETRY button's green, in the middle of the game-over menu.
    EXPECT_TRUE(near(back->at(640 - 120, 360), {0.2f, 0.65f, 0.3f, 1.f}, 30.f / 255.f)) << "no game-over menu after the ad";
}

TEST_F(AdWindowTest, AWatchedVideoShowsTheRewardNoticeAndPays) {
    int coinsBefore = -1;
    int coinsAfter = -1;
    auto shot = shoot("rewarded", 75, [&](long frame, engine::Engine& eng) {
        if (frame == 30) {
            coinsBefore = engine::Prefs::getInt("coins", 0);
            click(eng, "RewardButton");
        }
        coinsAfter = engine::Prefs::getInt("coins", 0);
    });
    ASSERT_TRUE(shot);
    EXPECT_EQ(coinsAfter, coinsBefore + 200);
    // "+200 COINS!" in gold above the reward button (centre 240, 285).
    long gold = 0;
    for (int y = 265; y < 305; ++y)
        for (int x = 100; x < 380; ++x)
            if (near(shot->at(x, y), {1.f, 0.85f, 0.25f, 1.f}, 45.f / 255.f)) ++gold;
    EXPECT_GT(gold, 80) << "no reward notice";
}

}  // namespace

namespace {

TEST_F(AdWindowTest, TheBannerButtonBringsABannerAcrossTheTop) {
    engine::Color strip;
    bool drawn = false;
    auto shot = shoot("banner", 50, [&](long frame, engine::Engine& eng) {
        if (frame == 30) click(eng, "BannerButton");
        if (frame == 48)
            if (auto* b = anyNamed(eng, "AdBanner")) {
                strip = b->getComponent<engine::Image>()->color;
                drawn = true;
            }
    });
    ASSERT_TRUE(shot);
    ASSERT_TRUE(drawn) << "no banner after the button";
    for (int x : {4, 640, 1275}) EXPECT_TRUE(near(shot->at(x, 6), strip)) << "the banner does not run across the top at " << x;
}

}  // namespace
