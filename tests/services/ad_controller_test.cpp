// The ad controller on the recording network: initialisation finished on the frame loop, the
// 5 s re-cache of the interstitial, the show operations' "not ready" paths, the shared event
// slots, and the banner's placement formulas.
#include "services/ad_controller.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/screen.h"
#include "platform/ui/rect_transform.h"
#include "services/ad_world.h"

namespace {
using ads_test::AdWorld;
using engine::LogLevel;

TEST(GoogleAdMobControllerTest, StartSetsTheNetworkUpAndInitialisationFinishesOnTheFrameLoop) {
    AdWorld a;
    ASSERT_TRUE(a.load());
    a.w.frame();
    EXPECT_EQ(a.net.calls(), (std::vector<std::string>{"pause on background on",
                                                        "request configuration child-directed unspecified", "initialize"}));
    // The network completes initialisation on its own side (here another thread): the
    // controller only hands its follow-up to the frame loop.
    std::thread([&] { a.net.advance(a.net.settings().initSeconds); }).join();
    EXPECT_FALSE(a.log.contains("==== Initialization complete"));
    EXPECT_EQ(a.controller().interstitialAd, nullptr);
    EXPECT_EQ(a.w.engine().executor().pendingCount(), 1u);

    a.w.frame();
    EXPECT_EQ(a.log.textsAt(LogLevel::Log),
              (std::vector<std::string>{"==== Initialization complete", "==== CreateAdRequest", "==== CreateAdRequest"}));
    ASSERT_NE(a.controller().interstitialAd, nullptr);
    ASSERT_NE(a.controller().rewardedAd, nullptr);
    EXPECT_EQ(a.net.count("load interstitial local-ad-unit/skyrig-interstitial"), 1u);
    EXPECT_EQ(a.net.count("load rewarded local-ad-unit/skyrig-rewarded"), 1u);
    EXPECT_EQ(a.net.count("create banner"), 0u);  // no banner at initialisation
}

TEST(GoogleAdMobControllerTest, ShowingBeforeInitialisationDoesNothingAndWritesNothing) {
    AdWorld a;
    ASSERT_TRUE(a.load());
    a.w.frame();
    a.log.clear();
    a.controller().ShowInterstitialAd();
    a.controller().ShowRewardedAd([] {}, [] {});
    EXPECT_TRUE(a.log.lines().empty());
    EXPECT_EQ(a.net.count("show"), 0u);
    EXPECT_FALSE(a.controller().OnAdClosedEvent);
}

TEST(GoogleAdMobControllerTest, AnInterstitialStillLoadingIsNotReady) {
    AdWorld a;
    ASSERT_TRUE(a.load());
    a.w.frame();
    a.pass(a.net.settings().initSeconds + 0.05);
    a.controller().ShowInterstitialAd();
    EXPECT_TRUE(a.log.contains("Interstitial ad is not ready yet"));
    EXPECT_EQ(a.net.count("show"), 0u);
}

// A failed or a used interstitial is loaded again within 5 s, into the same object, with a
// request not built through CreateAdRequest.
TEST(GoogleAdMobControllerTest, TheInterstitialIsLoadedAgainWithinFiveSeconds) {
    struct Case {
        const char* name;
        bool failFirstLoad;
    };
    for (const Case& c : {Case{"failed load", true}, Case{"shown and closed", false}}) {
        SCOPED_TRACE(c.name);
        engine::AdNetworkSettings settings;
        settings.interstitialSeconds = 0.5;
        AdWorld a(settings);
        ASSERT_TRUE(a.load());
        if (c.failFirstLoad) a.net.failNextLoads(1);  // the interstitial's load falls due first
        a.ready();
        auto* first = a.controller().interstitialAd.get();
        if (c.failFirstLoad) {
            EXPECT_FALSE(first->IsLoaded());
        } else {
            ASSERT_TRUE(first->IsLoaded());
            a.controller().ShowInterstitialAd();
            a.pass(0.6);
            EXPECT_EQ(first->state(), engine::AdState::Used);
        }
        const std::size_t requests = a.log.count("==== CreateAdRequest");
        a.pass(5.0);
        EXPECT_EQ(a.net.count("load interstitial"), 2u);
        EXPECT_EQ(a.controller().interstitialAd.get(), first);
        EXPECT_EQ(a.log.count("==== CreateAdRequest"), requests);
        a.pass(a.net.settings().fillDelay + 0.1);
        EXPECT_TRUE(first->IsLoaded());
        a.pass(5.0);
        EXPECT_EQ(a.net.count("load interstitial"), 2u);  // loaded: left alone
    }
}

TEST(GoogleAdMobControllerTest, ARewardedAdNotReadyKeepsTheEarlierShowsCallbacks) {
    AdWorld a;
    ASSERT_TRUE(a.load());
    a.ready();
    int firstClosed = 0;
    int secondClosed = 0;
    a.controller().ShowRewardedAd([] {}, [&] { ++firstClosed; });
    a.controller().ShowRewardedAd([] {}, [&] { ++secondClosed; });  // on screen: no longer loaded
    EXPECT_TRUE(a.log.contains("Rewarded ad is not ready yet."));
    EXPECT_EQ(a.log.count("==== ShowRewardedAd"), 1u);
    a.net.closeShowing();
    a.w.frame();
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondClosed, 0);
}

TEST(GoogleAdMobControllerTest, OneRewardedShowRunsItsRewardCallbackAtMostOnce) {
    AdWorld a;
    ASSERT_TRUE(a.load());
    a.ready();
    int rewards = 0;
    a.controller().ShowRewardedAd([&] { ++rewards; }, [] {});
    // A network that reports the reward twice for one video.
    a.controller().rewardedAd->OnUserEarnedReward(engine::AdReward{"coins", 1});
    a.controller().rewardedAd->OnUserEarnedReward(engine::AdReward{"coins", 1});
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(a.controller().OnUserEarnedRewardEvent);
}

TEST(GoogleAdMobControllerTest, AfterARewardedShowClosingAnInterstitialRunsItsClosedCallback) {
    engine::AdNetworkSettings settings;
    settings.interstitialSeconds = 1.0;
    AdWorld a(settings);
    ASSERT_TRUE(a.load());
    a.ready();
    int closed = 0;
    a.controller().ShowRewardedAd([] {}, [&] { ++closed; });
    a.net.closeShowing();
    a.w.frame();
    ASSERT_EQ(closed, 1);
    a.controller().ShowInterstitialAd();
    a.pass(1.1);
    EXPECT_EQ(closed, 2);
}

TEST(GoogleAdMobControllerTest, ShowBannerWithoutARequestedBannerOnlyWritesItsLine) {
    AdWorld a;
    ASSERT_TRUE(a.load());
    a.ready();
    a.log.clear();
    a.controller().ShowBanner();
    EXPECT_EQ(a.log.textsAt(LogLevel::Log), std::vector<std::string>{"==== ShowBanner"});
    EXPECT_EQ(a.net.count("show banner"), 0u);
}

TEST(GoogleAdMobControllerTest, ABannerHolderGivesTheCentreOfItsRectangleAndNoHolderHidesTheBanner) {
    AdWorld a;
    ASSERT_TRUE(a.load());
    a.ready();
    a.controller().RequestBannerAd();
    a.pass(a.net.settings().fillDelay + 0.1);
    ASSERT_TRUE(a.controller().bannerView->visible());  // a loaded banner shows by itself

    a.log.clear();
    a.controller().ShowBanner(static_cast<engine::SceneObject*>(nullptr));
    EXPECT_FALSE(a.controller().bannerView->visible());
    EXPECT_FALSE(a.log.containsSubstring("X, Y"));

    auto& holder = a.object("AdButtons");
    holder.getComponent<engine::RectTransform>()->setAnchoredPosition({0.7f, -0.7f});
    int x = -1;
    int y = -1;
    ASSERT_TRUE(a.controller().GetBannerOrigin(&holder, x, y));
    EXPECT_EQ(x, engine::Screen::width() / 2);        // 640.7 truncated
    EXPECT_EQ(y, engine::Screen::height() / 2 - 1);   // 359.3 truncated
    EXPECT_TRUE(a.log.contains(engine::concat("X, Y : ", x, " , ", y)));
}

// X = trunc(x / Wp * 260) - 130, Y = trunc((H - y) / Hp * 50) - 25 with the loaded banner's
// pixel sizes Wp x Hp: the full-width banner is the screen's width wide and, at the screen's
// density, 50 units high up to 720 units of screen height, 90 above.
TEST(GoogleAdMobControllerTest, ABannerAtAPointFollowsTheFormulasWithTheirTruncations) {
    struct Case {
        int screenW, screenH;
        float dpi;
        int x, y;
        int wantX, wantY;
    };
    const Case cases[] = {
        {1080, 1920, 299.f, 540, 200, 0, 486},       // 1080 x 168 banner: 511.9 -> 511
        {1280, 720, 160.f, 640, 360, 0, 335},        // 1280 x 50
        {1280, 720, 160.f, 1, 719, -130, -24},       // 0.2 -> 0
        {1280, 720, 160.f, 1279, 719, 129, -24},     // 259.8 -> 259: trunc, not round
        {1280, 720, 160.f, -5, 800, -131, -105},     // off screen: toward zero, -1.01 -> -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::concat(c.screenW, "x", c.screenH, " at ", c.x, ",", c.y));
        engine::Screen::setSize(c.screenW, c.screenH);
        engine::Screen::setDpi(c.dpi);
        AdWorld a;
        ASSERT_TRUE(a.load());
        a.ready();
        a.controller().RequestBannerAd();
        a.pass(a.net.settings().fillDelay + 0.1);
        a.controller().ShowBanner(c.x, c.y);
        EXPECT_EQ(a.controller().bannerView->x(), c.wantX);
        EXPECT_EQ(a.controller().bannerView->y(), c.wantY);
        EXPECT_TRUE(a.controller().bannerView->visible());
        EXPECT_FALSE(a.log.containsAt(LogLevel::Error, "ShowBanner failed "));
    }
}

// A banner that has not loaded measures 0 x 0: the placement takes the failure path instead of
// dividing by zero.
TEST(GoogleAdMobControllerTest, AZeroSizeBannerFailsToBePlacedAndTheGameGoesOn) {
    AdWorld a;
    ASSERT_TRUE(a.load());
    a.ready();
    a.controller().RequestBannerAd();  // still loading
    a.controller().ShowBanner(100, 100);
    EXPECT_TRUE(a.log.containsAt(LogLevel::Error, "ShowBanner failed "));
    EXPECT_EQ(a.net.count("place banner"), 0u);
    EXPECT_FALSE(a.controller().bannerView->placedAtPoint());
    a.pass(a.net.settings().fillDelay + 0.1);
    EXPECT_TRUE(a.controller().bannerView->visible());  // loads and shows at the top as asked
}

}  // namespace
