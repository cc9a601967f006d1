// The ad buttons on the recording network: 200 coins once per watched video whatever the
// network reports, nothing for a video closed early (and a new video asked for, every time),
// the reward button usable only with a video to play and the not-ready notice otherwise, the
// "+200" notice of the last video only, and the maker's links.
#include "services/game_over_ads.h"

#include <gtest/gtest.h>

#include "services/ad_world.h"
#include "support/temp_dir.h"

namespace {
using ads_test::AdWorld;

engine::AdNetworkSettings shortVideos(double reported = 10.0, bool closeEarly = false) {
    engine::AdNetworkSettings s;
    s.rewardedSeconds = 2.0;
    s.closeEarly = closeEarly;
    s.closeEarlyAfter = 0.5;
    s.reward = {"coins", reported};
    return s;
}

bool usable(AdWorld& a) { return a.object("adsvideo").getComponent<engine::Button>()->interactable; }

TEST(AdstartTest, AWatchedVideoPaysTwoHundredCoinsOnceWhateverTheNetworkReports) {
    for (double reported : {0.0, 10.0, 500.0}) {
        SCOPED_TRACE(reported);
        AdWorld a(shortVideos(reported));
        engine::Prefs::setInt("coins", 35);
        ASSERT_TRUE(a.load());
        a.ready();
        a.buttons().RewardbuttonClicked();
        a.pass(2.1);
        EXPECT_EQ(a.coins(), 235);
        EXPECT_EQ(a.log.count("Reward Given"), 1u);
        EXPECT_TRUE(a.buttons().rewarded);
        EXPECT_TRUE(a.object("yougot").activeSelf());
        EXPECT_FALSE(a.log.contains("Reward video skipped"));  // its closing came after the reward
        EXPECT_EQ(a.net.count("create rewarded"), 2u);          // the next video asked for at once
        a.pass(5.0);
        EXPECT_EQ(a.coins(), 235);
    }
}

TEST(AdstartTest, AVideoClosedEarlyPaysNothingAndAsksForANewOne) {
    AdWorld a(shortVideos(10.0, true));
    ASSERT_TRUE(a.load());
    a.ready();
    a.buttons().RewardbuttonClicked();
    a.pass(2.5);
    EXPECT_EQ(a.coins(), 0);
    EXPECT_TRUE(a.log.contains("Reward video skipped"));
    EXPECT_FALSE(a.log.contains("Reward Given"));
    EXPECT_FALSE(a.object("yougot").activeSelf());
    EXPECT_EQ(a.net.count("create rewarded"), 2u);
    EXPECT_EQ(a.net.count("load rewarded"), 2u);
}

TEST(AdstartTest, AfterARewardAVideoClosedEarlyStillAsksForANewOneAndTheOldNoticeGoes) {
    AdWorld a(shortVideos());
    ASSERT_TRUE(a.load());
    a.ready();
    a.buttons().RewardbuttonClicked();
    a.pass(2.1);                                          // watched: 200, the next one asked for
    a.pass(a.net.settings().fillDelay + 0.1);
    ASSERT_TRUE(a.controller().rewardedAd->IsLoaded());
    ASSERT_TRUE(a.object("yougot").activeSelf());
    a.buttons().RewardbuttonClicked();
    EXPECT_FALSE(a.object("yougot").activeSelf()) << "the last video's +200 is still up";
    a.w.frame();
    a.net.closeShowing();                                 // the close button, early
    a.pass(0.5);
    EXPECT_EQ(a.coins(), 200);
    EXPECT_TRUE(a.log.contains("Reward video skipped"));
    EXPECT_EQ(a.net.count("create rewarded"), 3u);
    EXPECT_FALSE(usable(a)) << "the button looks ready with no video to play";
    EXPECT_TRUE(a.object("adsnotready").activeSelf());
    a.pass(a.net.settings().fillDelay);
    EXPECT_TRUE(usable(a));
    EXPECT_FALSE(a.object("adsnotready").activeSelf());
}

TEST(AdstartTest, TheRewardButtonIsUsableOnlyWithAVideoToPlayAndTheNoticeShowsOtherwise) {
    AdWorld a(shortVideos());
    ASSERT_TRUE(a.load());
    auto expectReady = [&](bool ready, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(usable(a), ready);
        EXPECT_EQ(a.object("adsnotready").activeSelf(), !ready);
    };
    a.w.frame();
    expectReady(false, "before initialisation: no video at all");
    a.pass(a.net.settings().initSeconds + 0.05);
    expectReady(false, "loading");
    a.pass(a.net.settings().fillDelay + 0.05);
    expectReady(true, "loaded");
    a.buttons().RewardbuttonClicked();
    a.w.frame();
    expectReady(false, "on screen");
    a.pass(2.1);
    expectReady(false, "paid, the next one loading");
    a.net.failNextLoads(1);
    a.pass(a.net.settings().fillDelay + 0.05);
    expectReady(false, "the next one failed to load");
    a.buttons().RewardbuttonClicked();  // a press on it anyway plays nothing and pays nothing
    a.pass(2.1);
    EXPECT_EQ(a.coins(), 200);
}

TEST(AdstartTest, WithoutAnAdControllerTheButtonIsUnusable) {
    AdWorld a;
    ASSERT_TRUE(a.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "AdButtons", "components": [{"type": "adstart", "adsnotready": "adsnotready", "adsvideo": "adsvideo"}]},
      {"name": "adsvideo", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "adsnotready", "active": false}]}]})"));
    a.w.frames(2);
    EXPECT_FALSE(usable(a));
    EXPECT_TRUE(a.object("adsnotready").activeSelf());
    a.buttons().RewardbuttonClicked();  // nothing to ask: no line, no crash
    a.buttons().ShowINSTAD();
    EXPECT_FALSE(a.log.contains("Rewarded ad is not ready yet."));
}

// The store commits each changed value at once: a second reader of the file (the next launch
// after a kill) sees the coins while the first store is still open.
TEST(AdstartTest, TheRewardIsOnDiskAsSoonAsItIsPaid) {
    testing_support::TempDir dir;
    auto onDisk = engine::PrefsStore::open(dir.path() / "prefs.sqlite");
    AdWorld a(shortVideos());
    engine::Installed<engine::PrefsStore> installed(onDisk.get());
    ASSERT_TRUE(a.load());
    a.ready();
    a.buttons().RewardbuttonClicked();
    a.pass(2.1);
    ASSERT_EQ(a.coins(), 200);
    auto nextLaunch = engine::PrefsStore::open(dir.path() / "prefs.sqlite");
    EXPECT_EQ(nextLaunch->getInt("coins", 0), 200);
}

TEST(AdstartTest, TheMakersLinksOpenInTheBrowser) {
    AdWorld a;
    ASSERT_TRUE(a.load());
    a.buttons().instalink();
    a.buttons().websitelink();
    EXPECT_EQ(a.browser.links,
              (std::vector<std::string>{"https://skyrig.example.com/social", "https://skyrig.example.com/"}));
}

}  // namespace
