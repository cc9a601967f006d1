/*
 * Drives an ad plugin from a grid of test buttons and logs what it reports. init reads the unit
 * ids, then looks the plugin up, subscribes the four event handlers and only then initializes it,
 * so the handlers are in place for events raised during the initialization. From then on
 * drawButtons runs on each frame and turns a press into a plugin call, and the plugin answers
 * through the event methods. The pointer ad is shared by both directions and stays null when no
 * plugin is found.
 */
#include "services/ad_test_screen.h"

#include "platform/core/handle.h"
#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/services/deployment.h"
#include "platform/ui/immediate_gui.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void admobdemo::registerType(engine::TypeRegistry& r) {
    r.type<admobdemo>("admobdemo");
}

namespace {
// Columns start 120 apart and rows 100 apart, so a button of 100 by 60 leaves a gap of 20 across
// and 40 down. A size beyond those steps would make neighbours overlap.
constexpr float kButtonWidth = 100.f;
constexpr float kButtonHeight = 60.f;
engine::Rect at(float x, float y) { return {x, y, kButtonWidth, kButtonHeight}; }
}  // namespace

void admobdemo::onCreate() {
    engine::log("admobdemo created");
    init();
}

void admobdemo::init() {
    bannerID = engine::Deployment::get("ads.test.bannerId");
    interstitialID = engine::Deployment::get("ads.test.interstitialId");
    videoID = engine::Deployment::get("ads.test.rewardedId");
    nativeBannerID = engine::Deployment::get("ads.test.nativeBannerId");

    engine::AdProperties properties;
    properties.isTesting = false;
    properties.isAppMuted = true;
    properties.isUnderAgeOfConsent = false;
    properties.appVolume = 100;
    properties.maxAdContentRating = "G";
    properties.keywords = {"diagram", "league", "brambling"};

    ad = engine::Locator<engine::AdPlugin>::current();
    if (!ad) {
        engine::logWarning("admobdemo: no ad plugin; its buttons do nothing");
        return;
    }
    // The plugin keeps these functions, so they hold a handle and look the behaviour up at each
    // event. A captured raw pointer would dangle once the behaviour is gone; an empty handle just
    // drops the event.
    engine::Handle<admobdemo> self(this);
    auto to = [self](void (admobdemo::*handler)(const std::string&, const std::string&)) {
        return [self, handler](const std::string& name, const std::string& msg) {
            if (auto* d = self.get()) (d->*handler)(name, msg);
        };
    };
    ad->bannerEventHandler = to(&admobdemo::onBannerEvent);
    ad->interstitialEventHandler = to(&admobdemo::onInterstitialEvent);
    ad->rewardedVideoEventHandler = to(&admobdemo::onRewardedVideoEvent);
    ad->nativeBannerEventHandler = to(&admobdemo::onNativeBannerEvent);
    ad->initialize(properties);
}

void admobdemo::onStart() { engine::log("admobdemo start"); }

void admobdemo::onFrame() {
    if (engine::Input::getKeyUp(engine::Key::Escape)) engine::log(engine::concat("Escape", "-----------------"));
    drawButtons();
}

void admobdemo::drawButtons() {
    using engine::ImmediateGui;
    // With nothing ready, the press starts a load and onInterstitialEvent shows the result, so one
    // press is enough.
    if (ImmediateGui::button(at(120, 0), "showInterstitial")) {
        engine::log("touch inst button -------------");
        if (ad && ad->isInterstitialReady())
            ad->showInterstitial();
        else if (ad)
            ad->loadInterstitial(interstitialID);
    }
    // No event handler shows the video: one press loads it, and another press after the load has
    // finished shows it.
    if (ImmediateGui::button(at(0, 0), "showRewardVideo")) {
        engine::log("touch video button -------------");
        if (ad && ad->isRewardedVideoReady())
            ad->showRewardedVideo();
        else if (ad)
            ad->loadRewardedVideo(videoID);
    }
    // The button call comes before the test of ad because it also draws the button. The other way
    // round, the button would disappear without a plugin.
    if (ImmediateGui::button(at(0, 100), "showbanner") && ad)
        ad->showBannerRelative(bannerID, engine::AdSize::smartBanner(), engine::AdPosition::Bottom, 0, "defaultBanner");
    if (ImmediateGui::button(at(120, 100), "showbannerABS") && ad)
        ad->showBannerAbsolute(bannerID, engine::AdSize::banner(), 20, 220, "mybanner");
    // The relative and the absolute banner have different names, so each needs its own removal.
    if (ImmediateGui::button(at(240, 100), "removebanner") && ad) {
        ad->removeBanner("defaultBanner");
        ad->removeBanner("mybanner");
    }
    if (ImmediateGui::button(at(0, 200), "showNative") && ad)
        ad->showNativeBannerRelative(nativeBannerID, engine::AdSize{320, 280}, engine::AdPosition::Bottom, 0,
                                     "defaultNativeBanner");
    if (ImmediateGui::button(at(120, 200), "showNativeABS") && ad)
        ad->showNativeBannerAbsolute(nativeBannerID, engine::AdSize{engine::AdSize::kFullWidth, 132}, 0, 300,
                                     "defaultNativeBanner");
    // Both native buttons use this one name, so a single removal serves either.
    if (ImmediateGui::button(at(240, 200), "removeNative") && ad) ad->removeNativeBanner("defaultNativeBanner");
}

void admobdemo::onInterstitialEvent(const std::string& eventName, const std::string& msg) {
    engine::log(engine::concat("handler onAdmobEvent---", eventName, "   ", msg));
    if (eventName == engine::AdPluginEvent::kLoaded && ad) ad->showInterstitial();
}

void admobdemo::onBannerEvent(const std::string& eventName, const std::string& msg) {
    engine::log(engine::concat("handler onAdmobBannerEvent---", eventName, "   ", msg));
}

void admobdemo::onRewardedVideoEvent(const std::string& eventName, const std::string& msg) {
    engine::log(engine::concat("handler onRewardedVideoEvent---", eventName, "  rewarded: ", msg));
}

void admobdemo::onNativeBannerEvent(const std::string& eventName, const std::string& msg) {
    engine::log(engine::concat("handler onAdmobNativeBannerEvent---", eventName, "   ", msg));
}

}  // namespace Skyrig
