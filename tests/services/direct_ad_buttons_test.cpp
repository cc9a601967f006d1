// The self-contained ad behaviour: its video loads on the button and shows as soon as it has
// loaded, pays nothing, and is made anew when it closes; its interstitial shows once loaded;
// its banners pile up.
#include "services/direct_ad_buttons.h"

#include <gtest/gtest.h>

#include "services/ad_world.h"

namespace {
using ads_test::AdWorld;

constexpr const char* kScene = R"({"objects": [{"name": "AdManager", "components": [{"type": "ADManager"}]}]})";

engine::AdNetworkSettings shortAds() {
    engine::AdNetworkSettings s;
    s.rewardedSeconds = 1.0;
    s.interstitialSeconds = 1.0;
    return s;
}

Skyrig::ADManager& manager(AdWorld& a) { return *a.object("AdManager").getComponent<Skyrig::ADManager>(); }

TEST(ADManagerTest, TheVideoLoadsOnThePressShowsWhenLoadedPaysNothingAndIsMadeAnew) {
    AdWorld a(shortAds());
    ASSERT_TRUE(a.load(kScene));
    a.w.frame();
    EXPECT_EQ(a.net.count("initialize"), 1u);
    EXPECT_EQ(a.net.count("create rewarded local-test-unit/rewarded"), 1u);
    EXPECT_EQ(a.net.count("load"), 0u);
    auto* first = manager(a).rewardedAd.get();
    manager(a).ShowRewardedad();
    manager(a).ShowRewardedad();  // pressed twice before it loads: the same object, twice
    EXPECT_EQ(a.net.count("load rewarded"), 2u);
    EXPECT_EQ(manager(a).rewardedAd.get(), first);
    a.pass(1.6);
    EXPECT_EQ(a.net.count("show rewarded"), 1u);
    a.pass(1.1);
    EXPECT_EQ(a.log.count("REWARDED"), 1u);
    EXPECT_EQ(a.coins(), 0);
    EXPECT_EQ(a.net.count("create rewarded"), 2u);
    EXPECT_NE(manager(a).rewardedAd.get(), first);
    EXPECT_EQ(manager(a).rewardedAd->state(), engine::AdState::Idle);  // waits for the next press
}

TEST(ADManagerTest, TheInterstitialShowsOnceLoadedAndEarlierBannersStay) {
    AdWorld a(shortAds());
    ASSERT_TRUE(a.load(kScene));
    a.w.frame();
    manager(a).RequestInterstitial();
    a.pass(1.6);
    EXPECT_EQ(a.net.count("show interstitial local-test-unit/interstitial"), 1u);
    manager(a).RequestBanner();
    manager(a).RequestBanner();
    a.pass(1.6);
    ASSERT_EQ(a.net.banners().size(), 2u);
    for (auto& banner : a.net.banners()) {
        EXPECT_TRUE(banner->visible());
        EXPECT_EQ(banner->size(), engine::AdSize::banner());
    }
}

}  // namespace
