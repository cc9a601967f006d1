// The promotion spots: fallback content, a random game per enabling, the list mode, the
// drift and its bounce at the margins, the one code-added handler, and links that must never
// leave the game. Also moregames' tagged button and ToggleZephGames' canvas.
#include "promo/promo_spot.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas.h"
#include "promo/editor_only_toggle.h"
#include "promo/promo_canvas_toggle.h"
#include "promo/promo_loader.h"
#include "promo_world.h"

namespace {

using Skyrig::AdVisible;
using Skyrig::LoadAds;

// Puts one promotion spot beside a loader with an empty list, so that a test can fill the list,
// enable the spot and read what it shows. Enabling chooses the content and adds the press handler;
// disabling removes the handler. A press logs the address and opens it if it is accepted, or shows
// the list when the loader is in list mode. The last test has a world of its own, as its component
// needs neither loader nor spot.
class AdVisibleTest : public ::testing::Test, protected promo_testing::PromoWorld {
protected:
    LoadAds* loader = nullptr;
    AdVisible* spot = nullptr;
    engine::SceneObject* spotObject = nullptr;

    void SetUp() override {
        // The loader's own download fails at once (no address); the tests fill its list.
        auto roots = w.loadText(R"({"objects": [
            {"name": "Loader", "components": [{"type": "LoadAds", "AdJsonUrl": "",
              "MoreGameImg": "promo_more_games", "defaultImg": "promo_default",
              "defaultGameName": "Our games", "defaultUrl": "https://skyrig.example.com/games",
              "AdScrollObj": "List"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "ToggleZephGames"}], "children": [
              {"name": "List", "active": false, "components": [{"type": "RectTransform"},
                {"type": "AdScroller", "ItemPrefab": "promo_entry", "PageRootT": "Row"}], "children": [
                {"name": "Row", "components": [{"type": "RectTransform"}]}]},
              {"name": "Spot", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [80, 80]},
                {"type": "Image"}, {"type": "Button"},
                {"type": "AdVisible", "adImg": "Spot", "adBtn": "Spot", "adText": "SpotName", "BubbleMovement": false}],
                "children": [{"name": "SpotName", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})");
        ASSERT_FALSE(roots.empty());
        // Lets the loader's own download come to its end before a test fills the list or reads the
        // log.
        w.frame();
        loader = LoadAds::Instance();
        spotObject = roots[1]->findChild("Spot");
        spot = spotObject->getComponent<AdVisible>();
        ASSERT_TRUE(loader && spot);
    }
    void addGames(int n) {
        for (int k = 0; k < n; ++k) {
            const std::string ks = std::to_string(k);
            // The index is in the name, both pictures and the address, so what a spot shows or
            // opens tells which record it took. The sprites are given by name and nothing is
            // downloaded.
            loader->adRoot.emplace_back("Game " + ks, 16, 16, Skyrig::PromoSprite::named("bubble" + ks), 32, 32,
                                        Skyrig::PromoSprite::named("game" + ks), "https://games.example.com/" + ks);
        }
    }
    void enable() {
        // Switched off first, so that each call is a fresh enabling even if the spot is already
        // active.
        spotObject->setActive(false);
        spotObject->setActive(true);
    }
    engine::Image& image() { return *spot->adImg; }
    engine::Text& label() { return *spot->adText; }
    engine::Button& button() { return *spot->adBtn; }
};

TEST_F(AdVisibleTest, WithNoGamesTheSpotShowsTheFallback) {
    enable();
    EXPECT_EQ(image().sprite, "promo_default");
    EXPECT_EQ(label().text, "Our games");
    loader->defaultUrl = "https://skyrig.example.com/later";  // read at the press
    log.clear();
    button().click();
    EXPECT_TRUE(log.contains("url https://skyrig.example.com/later"));
    EXPECT_EQ(browser.links, std::vector<std::string>{"https://skyrig.example.com/later"});
}

TEST_F(AdVisibleTest, EachEnablingPicksAGameAndThePressOpensTheOneShown) {
    addGames(3);
    std::set<std::string> shown;
    // Sixty draws make a miss very unlikely: if the three games are equally likely, one of them
    // stays unseen with a chance of about 3 * (2/3)^60, below one in ten billion.
    for (int i = 0; i < 60; ++i) {
        enable();
        shown.insert(image().sprite);
        // Drops the 4 letters of "game": "game2" leaves "2", from which the label and address of
        // the same record follow.
        const std::string k = image().sprite.substr(4);
        EXPECT_EQ(label().text, "Game " + k);
        browser.links.clear();
        button().click();
        EXPECT_EQ(browser.links, std::vector<std::string>{"https://games.example.com/" + k});
    }
    EXPECT_EQ(shown, (std::set<std::string>{"game0", "game1", "game2"}));
}

TEST_F(AdVisibleTest, InListModeEverySpotOpensTheList) {
    addGames(2);
    loader->AdScroller = true;
    // A marker that no record or fallback contains: list mode must change the picture and leave
    // the text alone.
    label().text = "unchanged";
    enable();
    EXPECT_EQ(image().sprite, "promo_more_games");
    EXPECT_EQ(label().text, "unchanged");
    auto* list = loader->AdScrollObj.get();
    button().click();
    EXPECT_EQ(list->ItemList.size(), 2u);
    EXPECT_TRUE(list->object().activeSelf());
    button().click();
    EXPECT_EQ(list->ItemList.size(), 2u);
    EXPECT_TRUE(browser.links.empty());
}

TEST_F(AdVisibleTest, ReEnablingLeavesOneCodeAddedHandler) {
    addGames(1);
    // Handlers that disabling failed to remove would add up to 5 here.
    for (int i = 0; i < 5; ++i) enable();
    EXPECT_EQ(button().listenerCount(), 1u);
    spotObject->setActive(false);
    EXPECT_EQ(button().listenerCount(), 0u);
}

TEST_F(AdVisibleTest, TheDriftTurnsBackAtTheMargins) {
    // The spot took the headless screen, 1280 x 720, when it was created.
    enable();
    spot->BubbleMovement = true;
    struct Case {
        const char* what;
        engine::Vec2 at, speed, wantSpeed;
    };
    // Each case runs one frame. The spot moves by the speed it had and then carries the turned
    // one: from 50.5 a step to 49.5 turns it, from 51 a step to 50 does not, and from 1230 a step
    // to 1231 does. In a corner both directions turn in the same frame.
    const Case cases[] = {
        {"inside", {640, 360}, {1, 1}, {1, 1}},
        {"right margin", {1280 - 49, 360}, {1, 1}, {-1, 1}},
        {"left margin", {50.5f, 360}, {-1, -1}, {1, -1}},
        {"on the left margin, not past it", {51, 360}, {-1, 1}, {-1, 1}},
        {"top margin", {640, 720 - 50}, {1, 1}, {1, -1}},
        {"bottom margin", {640, 50.5f}, {1, -1}, {1, 1}},
        {"a corner", {1280 - 50, 720 - 50}, {1, 1}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spotObject->setPosition({c.at.x, c.at.y, 0});
        spot->horizontalSpeed = c.speed.x;
        spot->verticalSpeed = c.speed.y;
        w.frame();
        EXPECT_EQ(spot->horizontalSpeed, c.wantSpeed.x);
        EXPECT_EQ(spot->verticalSpeed, c.wantSpeed.y);
        EXPECT_NEAR(spotObject->position().x, c.at.x + c.speed.x, 1e-3);
    }
    // Far beyond a margin the direction flips every frame and the spot stays where it is.
    spotObject->setPosition({5, 360, 0});
    spot->horizontalSpeed = 1;
    spot->verticalSpeed = 0;
    for (int i = 0; i < 4; ++i) w.frame();
    // Steps of +1 and -1 alternate, giving 5, 6, 5, 6, 5, so the spot stays within one step of its
    // start; the extra 0.01 is for rounding.
    EXPECT_NEAR(spotObject->position().x, 5, 1.01);
}

TEST_F(AdVisibleTest, LinksThatAreNotPlainWebAddressesAreNeverOpened) {
    // The list mixes other schemes with https addresses that hold shell characters or a space, so
    // the scheme alone does not decide. With no games added, the fallback's address is the one a
    // press uses.
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "intent://scan/#Intent;end",
                             "https://x.example.com/$(reboot)", "https://x.example.com/;rm -rf ~",
                             "https://x.example.com/`id`", "https://x.example.com/a b"}) {
        SCOPED_TRACE(link);
        loader->defaultUrl = link;
        enable();
        browser.links.clear();
        log.clear();
        button().click();
        EXPECT_TRUE(browser.links.empty());
        EXPECT_TRUE(log.contains(std::string("url ") + link));
        EXPECT_EQ(log.textsAt(engine::LogLevel::Warning).size(), 1u);
    }
}

TEST_F(AdVisibleTest, ToggleZephGamesHidesAndShowsItsCanvas) {
    auto* toggle = Skyrig::ToggleZephGames::Instance();
    ASSERT_TRUE(toggle);
    auto* canvas = toggle->object().getComponent<engine::Canvas>();
    toggle->SetCanvasActive(false);
    EXPECT_FALSE(canvas->enabled());
    // The canvas must also leave the shared list of enabled ones, while its object stays active:
    // only the component is switched.
    EXPECT_TRUE(std::find(engine::Canvas::enabledCanvases().begin(), engine::Canvas::enabledCanvases().end(), canvas) ==
                engine::Canvas::enabledCanvases().end());
    EXPECT_TRUE(toggle->object().activeSelf());
    toggle->SetCanvasActive(true);
    EXPECT_TRUE(canvas->enabled());
}

TEST(Moregames, KeepsTheTaggedObjectShownUntilItIsHidden) {
    testing_support::TestWorld w;
    auto roots = w.loadText(R"({"objects": [
        {"name": "Keeper", "components": [{"type": "moregames"}]},
        {"name": "Button", "tag": "EditorOnly"}]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* keeper = roots[0]->getComponent<Skyrig::moregames>();
    w.frame();
    EXPECT_TRUE(roots[1]->activeSelf());
    keeper->disablebutton();
    EXPECT_FALSE(roots[1]->activeSelf());
    // Frames in which the component could find the object by its tag again and show it; it must
    // stay hidden.
    w.frames(3);
    EXPECT_FALSE(roots[1]->activeSelf()) << "found again while hidden";
    keeper->disablebutton();  // nothing left to hide
    roots[1]->setActive(true);
    // The call that found nothing to hide must not take effect later, on an object that other code
    // has shown again.
    w.frame();
    EXPECT_TRUE(roots[1]->activeSelf());
}

}  // namespace
