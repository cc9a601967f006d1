// The loader against a feed on loopback: the chain of image requests in order, MoreGame once
// at its end, a failed image stopping the chain, the feed error's two lines, the list built
// once, the 2-second spot delay in game time, and a loader destroyed in the middle of its
// downloads.
#include "promo/promo_loader.h"

#include <gtest/gtest.h>

#include "promo/list_entry.h"
#include "promo_world.h"

namespace {

using Skyrig::LoadAds;

// Builds a small scene with a loader whose feed address the test chooses, then lets frames run
// until the awaited state appears. Answers are registered before `build`, because the loader
// starts its download without being told to. Once the feed is mapped, the bubble and game picture
// of one game after another are requested, a record joins adRoot when both are there, and MoreGame
// is activated after the last. Tests that expect nothing more to happen run on for a moment after
// their wait, so that a late request or log line would be seen.
class LoadAdsTest : public ::testing::Test, protected promo_testing::PromoWorld {
protected:
    LoadAds* loader = nullptr;
    engine::SceneObject* moreGame = nullptr;
    Skyrig::AdScroller* scroller = nullptr;

    // A loader of `url` with its MoreGame hidden and a list builder of promo_entry copies.
    void build(const std::string& url) {
        // MoreGame and List start inactive, so finding either active later means that something
        // switched it on. Canvas comes first in the text because the lookups below search from
        // roots[0].
        auto roots = w.loadText(R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "MoreGame", "active": false, "components": [{"type": "RectTransform"}]},
              {"name": "List", "active": false, "components": [{"type": "RectTransform"},
                {"type": "AdScroller", "ItemPrefab": "promo_entry", "PageRootT": "Row"}], "children": [
                {"name": "Row", "components": [{"type": "RectTransform"}]}]}]},
            {"name": "Loader", "components": [{"type": "LoadAds", "AdJsonUrl": ")" + url + R"(",
              "MoreGame": "MoreGame", "AdScrollObj": "List", "defaultImg": "promo_default"}]}]})");
        ASSERT_FALSE(roots.empty());
        loader = LoadAds::Instance();
        ASSERT_TRUE(loader);
        moreGame = roots[0]->findChild("MoreGame");
        scroller = roots[0]->findChild("List")->getComponent<Skyrig::AdScroller>();
    }
};

TEST_F(LoadAdsTest, ThreeGamesMakeSixRequestsInOrderAndShowMoreGameOnce) {
    server.answer("/feed.json", 200, feedOf(3));
    servePictures(3);
    build(server.url("/feed.json"));
    int shownAt = -1, frames = 0;
    std::size_t recordsWhenShown = 0;
    ASSERT_TRUE(runUntil([&] {
        ++frames;
        // Only the first frame that shows MoreGame is kept, with the number of records at that
        // moment: 3 means it was not shown early.
        if (moreGame->activeSelf() && shownAt < 0) {
            shownAt = frames;
            recordsWhenShown = loader->adRoot.size();
        }
        return shownAt >= 0;
    }));
    EXPECT_EQ(recordsWhenShown, 3u);
    // One feed and two pictures for each of three games make 7 paths. Comparing the whole list in
    // order also proves that no request was repeated.
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/feed.json", "/b1.png", "/g1.png", "/b2.png", "/g2.png",
                                                          "/b3.png", "/g3.png"}));
    ASSERT_EQ(loader->adRoot.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const auto& r = loader->adRoot[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.GameName, "Game " + std::to_string(k + 1));
        EXPECT_EQ(r.GameUrl, "https://games.example.com/" + std::to_string(k + 1));
        EXPECT_EQ(r.BubbleImg.width(), 16);
        EXPECT_EQ(r.GameImg.width(), 32);
    }
    // Counts games, not pictures: 3 and not 6.
    EXPECT_EQ(loader->downloadCount, 3);
}

TEST_F(LoadAdsTest, AFailedSecondGameImageStopsTheChainThere) {
    server.answer("/feed.json", 200, feedOf(3));
    servePictures(1);
    // Game 2's bubble succeeds and its second picture fails, so the chain breaks inside a game.
    // The requests are then the feed, b1, g1, b2 and g2: 5 in all.
    server.answer("/b2.png", 200, promo_testing::pngBytes(16, 16), "image/png");
    server.answer("/g2.png", 404, "gone");
    build(server.url("/feed.json"));
    ASSERT_TRUE(runUntil([&] { return server.paths().size() == 5; }));
    runFor(0.3);
    EXPECT_EQ(server.paths().back(), "/g2.png");
    EXPECT_EQ(server.paths().size(), 5u);
    // The second game is not added although its bubble arrived, for a record needs both pictures.
    EXPECT_EQ(loader->adRoot.size(), 1u);
    EXPECT_EQ(loader->downloadCount, 1);
    EXPECT_FALSE(moreGame->activeSelf());
    EXPECT_TRUE(log.containsSubstring("/g2.png: HTTP 404"));
}

TEST_F(LoadAdsTest, AFeedErrorWritesTwoErrorLinesAndLeavesTheListEmpty) {
    server.answer("/feed.json", 500, "down");
    build(server.url("/feed.json"));
    ASSERT_TRUE(runUntil([&] { return log.textsAt(engine::LogLevel::Error).size() >= 2; }));
    runFor(0.1);
    const auto errors = log.textsAt(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("HTTP 500"), std::string::npos);
    EXPECT_EQ(errors[1], "----------- Error Occurred ----------");
    EXPECT_TRUE(loader->adRoot.empty());
    EXPECT_FALSE(moreGame->activeSelf());
}

TEST_F(LoadAdsTest, AFeedWithoutGamesRequestsNoImage) {
    server.answer("/feed.json", 200, R"({"AdsInfo": []})");
    build(server.url("/feed.json"));
    ASSERT_TRUE(runUntil([&] { return loader->adInfoRoot.has_value(); }));
    runFor(0.2);
    EXPECT_EQ(server.paths().size(), 1u);
    EXPECT_FALSE(moreGame->activeSelf());
}

TEST_F(LoadAdsTest, TheDeploymentSettingOverridesTheScenesAddress) {
    server.answer("/other.json", 200, feedOf(1));
    servePictures(1);
    // Replaced before `build`, so that it is in place when the loader starts. The scene itself
    // names the bundled feed, which would send nothing to the server, so a recorded path proves
    // the override.
    settings = engine::DeploymentSettings::load(SKYRIG_CONFIG_DIR "/deployment.json",
                                                {"promo.feedUrl=" + server.url("/other.json")});
    build("bundled://feed.json");
    ASSERT_TRUE(runUntil([&] { return moreGame->activeSelf(); }));
    EXPECT_EQ(server.paths().front(), "/other.json");
    EXPECT_EQ(loader->AdJsonUrl, server.url("/other.json"));
}

TEST_F(LoadAdsTest, TheBundledFeedLoadsWithNoNetwork) {
    build("bundled://feed.json");
    ASSERT_TRUE(runUntil([&] { return moreGame->activeSelf(); }));
    ASSERT_EQ(loader->adRoot.size(), 3u);
    EXPECT_EQ(loader->adRoot[0].GameName, "Harbour Hop");
    EXPECT_EQ(loader->adRoot[0].GameImg.width(), 256);
    // No path at all means that the pictures came without the server too, not only the feed.
    EXPECT_TRUE(server.paths().empty());
}

TEST_F(LoadAdsTest, TheListIsBuiltAndFilledOnceAndShownEveryTime) {
    server.answer("/feed.json", 200, feedOf(2));
    servePictures(2);
    build(server.url("/feed.json"));
    ASSERT_TRUE(runUntil([&] { return moreGame->activeSelf(); }));
    loader->OpenMoreGameScroll();
    ASSERT_EQ(scroller->ItemList.size(), 2u);
    EXPECT_TRUE(scroller->object().activeSelf());
    // Hidden by hand, so the second call has to show the list again without adding entries: still
    // 2, not 4.
    scroller->object().setActive(false);
    loader->OpenMoreGameScroll();
    EXPECT_EQ(scroller->ItemList.size(), 2u);
    EXPECT_TRUE(scroller->object().activeSelf());
    for (std::size_t k = 0; k < 2; ++k) {
        auto* spot = scroller->ItemList[k]->getComponent<Skyrig::AdSpot>();
        ASSERT_TRUE(spot);
        EXPECT_EQ(spot->AdImg->sprite, loader->adRoot[k].GameImg.name());
        EXPECT_EQ(spot->AdText->text, loader->adRoot[k].GameName);
        // A second filling of the same entry would leave two listeners and open the link twice.
        EXPECT_EQ(spot->AdBttn->listenerCount(), 1u);
        spot->AdBttn->click();
    }
    EXPECT_EQ(browser.links, (std::vector<std::string>{"https://games.example.com/1", "https://games.example.com/2"}));
}

TEST_F(LoadAdsTest, TheSpotDelayIsTwoSecondsOfGameTime) {
    server.answer("/feed.json", 500, "down");  // the chain never shows MoreGame itself
    build(server.url("/feed.json"));
    w.frame();
    engine::Time::setTimeScale(0.f);
    loader->AdStartAfterFewSecond();
    // 300 frames are 5 s at 60 frames a second, far over the 2 s delay, and none of it counts
    // while the scale is 0.
    w.frames(300);
    EXPECT_FALSE(moreGame->activeSelf()) << "shown with the game time stopped";
    engine::Time::setTimeScale(1.f);
    w.frames(115);  // 1.92 s
    EXPECT_FALSE(moreGame->activeSelf());
    // 125 frames since the time runs again make 2.08 s, just over the delay.
    w.frames(10);
    EXPECT_TRUE(moreGame->activeSelf());
}

TEST_F(LoadAdsTest, ALoaderDestroyedMidwayMakesNoMoreRequestsAndNoCallback) {
    auto gone = std::make_shared<std::atomic<bool>>(false);
    server.answer("/feed.json", 200, feedOf(2));
    server.stream("/b1.png", 8, 1u << 20, std::chrono::milliseconds(20), gone);
    build(server.url("/feed.json"));
    ASSERT_TRUE(runUntil([&] { return server.paths().size() == 1 && loader->adInfoRoot.has_value(); }));
    // Lets the bubble's request reach the server, so the loader is destroyed during that transfer.
    runFor(0.1);
    w.engine().destroy(loader->object());
    EXPECT_TRUE(runUntil([&] { return gone->load(); }, 5));
    runFor(0.2);
    EXPECT_EQ(server.paths().size(), 2u);  // the feed and the bubble that was cut off
    EXPECT_EQ(LoadAds::Instance(), nullptr);
}

}  // namespace
