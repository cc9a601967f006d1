// The ad test screen over the second plugin (itself over the recording network): what its
// buttons pass to the plugin, the interstitial that shows itself once loaded, the video that
// pays nothing, native banners sharing one instance name, and the log line of every event.
#include "services/ad_test_screen.h"

#include <gtest/gtest.h>

#include "platform/core/screen.h"
#include "platform/services/network_ad_plugin.h"
#include "services/ad_world.h"

namespace {
using ads_test::AdWorld;

constexpr const char* kAdMobDemoScene = R"({"objects": [{"name": "AdTest", "components": [{"type": "admobdemo"}]}]})";

class AdmobdemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_.rewardedSeconds = 1.0;
        settings_.interstitialSeconds = 1.0;
        ads_ = std::make_unique<AdWorld>(settings_);
        plugin_ = std::make_unique<engine::NetworkAdPlugin>(ads_->net);
        installed_ = std::make_unique<engine::Installed<engine::AdPlugin>>(plugin_.get());
        ASSERT_TRUE(ads_->load(kAdMobDemoScene));
        ads_->w.frame();  // the buttons are on screen
    }
    void TearDown() override {
        installed_.reset();
        ads_.reset();
    }
    // A click on the button whose top left corner is (x, y) (GUI pixels from the top left).
    void press(float x, float y) {
        const engine::Vec2 p{x + 50.f, static_cast<float>(engine::Screen::height()) - (y + 30.f)};
        engine::RawInput down;
        down.mousePosition = p;
        down.mouseButtons[0] = true;
        engine::RawInput up;
        up.mousePosition = p;
        ads_->w.input().push(down);
        ads_->w.input().push(up);
        ads_->pass(3 * ads_->w.dt());
    }
    AdWorld& a() { return *ads_; }

    engine::AdNetworkSettings settings_;
    std::unique_ptr<AdWorld> ads_;
    std::unique_ptr<engine::NetworkAdPlugin> plugin_;
    std::unique_ptr<engine::Installed<engine::AdPlugin>> installed_;
};

TEST_F(AdmobdemoTest, SetUpPassesItsPropertiesAndSubscribesTheFourEvents) {
    EXPECT_TRUE(a().log.contains("admobdemo created"));
    EXPECT_TRUE(a().log.contains("admobdemo start"));
    const auto& p = plugin_->properties();
    EXPECT_FALSE(p.isTesting);
    EXPECT_TRUE(p.isAppMuted);
    EXPECT_FALSE(p.isUnderAgeOfConsent);
    EXPECT_EQ(p.appVolume, 100);
    EXPECT_EQ(p.maxAdContentRating, "G");
    EXPECT_EQ(p.keywords, (std::vector<std::string>{"diagram", "league", "brambling"}));
    EXPECT_TRUE(plugin_->bannerEventHandler && plugin_->interstitialEventHandler &&
                plugin_->rewardedVideoEventHandler && plugin_->nativeBannerEventHandler);
    EXPECT_EQ(a().net.count("initialize"), 1u);
}

TEST_F(AdmobdemoTest, TheFirstInterstitialPressOnlyLoadsAndTheLoadedAdShowsItself) {
    press(120, 0);
    EXPECT_TRUE(a().log.contains("touch inst button -------------"));
    EXPECT_EQ(a().net.count("load interstitial local-test-unit/interstitial"), 1u);
    EXPECT_EQ(a().net.count("show"), 0u);
    a().pass(settings_.fillDelay + 0.1);
    EXPECT_TRUE(a().log.contains("handler onAdmobEvent---onAdLoaded   "));
    EXPECT_EQ(a().net.count("show interstitial"), 1u);
    a().pass(1.1);
    EXPECT_TRUE(a().log.contains("handler onAdmobEvent---onAdClosed   "));
}

TEST_F(AdmobdemoTest, AVideoIsLoadedThenShownAndOnlyLogged) {
    press(0, 0);
    EXPECT_EQ(a().net.count("load rewarded local-test-unit/rewarded"), 1u);
    a().pass(settings_.fillDelay + 0.1);
    EXPECT_TRUE(a().log.contains("handler onRewardedVideoEvent---onAdLoaded  rewarded: "));
    EXPECT_EQ(a().net.count("show"), 0u);  // a loaded video waits for the next press
    press(0, 0);
    EXPECT_EQ(a().net.count("show rewarded"), 1u);
    a().pass(1.1);
    EXPECT_TRUE(a().log.contains("handler onRewardedVideoEvent---onRewarded  rewarded: coins 10"));
    EXPECT_EQ(a().coins(), 0);
}

TEST_F(AdmobdemoTest, BannersAndNativeBannersAreShownAndRemovedByInstanceName) {
    press(0, 100);    // showbanner
    press(120, 100);  // showbannerABS
    ASSERT_EQ(plugin_->banners().size(), 2u);
    EXPECT_EQ(plugin_->banners().at("defaultBanner")->size(), engine::AdSize::smartBanner());
    EXPECT_EQ(plugin_->banners().at("defaultBanner")->position(), engine::AdPosition::Bottom);
    EXPECT_EQ(plugin_->banners().at("mybanner")->size(), engine::AdSize::banner());
    EXPECT_EQ(plugin_->banners().at("mybanner")->x(), 20);
    EXPECT_EQ(plugin_->banners().at("mybanner")->y(), 220);
    a().pass(settings_.fillDelay + 0.1);
    EXPECT_EQ(a().log.count("handler onAdmobBannerEvent---onAdLoaded   "), 2u);
    press(240, 100);  // removebanner
    EXPECT_TRUE(plugin_->banners().empty());

    press(0, 200);    // showNative
    auto first = plugin_->nativeBanners().at("defaultNativeBanner");
    press(120, 200);  // showNativeABS: the same name, so it takes the first one's place
    ASSERT_EQ(plugin_->nativeBanners().size(), 1u);
    auto second = plugin_->nativeBanners().at("defaultNativeBanner");
    EXPECT_EQ(first->state(), engine::AdState::Destroyed);
    EXPECT_EQ(second->size(), (engine::AdSize{engine::AdSize::kFullWidth, 132}));
    EXPECT_EQ(second->y(), 300);
    a().pass(settings_.fillDelay + 0.1);
    EXPECT_EQ(a().log.count("handler onAdmobNativeBannerEvent---onAdLoaded   "), 1u);
    press(240, 200);  // removeNative
    EXPECT_TRUE(plugin_->nativeBanners().empty());
    EXPECT_EQ(second->state(), engine::AdState::Destroyed);
}

TEST_F(AdmobdemoTest, ReleasingEscapeWritesItsLine) {
    engine::RawInput held;
    held.keysHeld = {engine::Key::Escape};
    a().w.input().push(held);
    a().w.input().push(engine::RawInput{});
    a().w.frames(2);
    EXPECT_EQ(a().log.count("Escape-----------------"), 1u);
}

}  // namespace

namespace {

// The test screen is a scene of its own, reached from the menu's information panel and left
// by its BACK button.
TEST(AdTestSceneTest, TheInformationPanelLeadsToTheAdTestScreenAndBack) {
    AdWorld a;
    ASSERT_TRUE(a.w.loadScene("Menu"));
    a.object("AdTestButton").getComponent<engine::Button>()->click();
    a.w.frame();
    EXPECT_EQ(engine::Scenes::activeName(), "AdTest");
    EXPECT_NE(engine::findObjectOfType<Skyrig::admobdemo>(), nullptr);
    a.object("BackButton").getComponent<engine::Button>()->click();
    a.w.frame();
    EXPECT_EQ(engine::Scenes::activeName(), "Menu");
}

}  // namespace
