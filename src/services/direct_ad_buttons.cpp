/*
 * Loads and shows ads straight through the ad network, which is looked up anew for each request
 * and may be absent. onStart initializes the network and prepares a rewarded object;
 * ShowRewardedad only starts its load, the loaded handler shows it, and the closed handler
 * prepares the next one. The interstitial follows the same load-then-show path but is created at
 * the press.
 */
#include "services/direct_ad_buttons.h"

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/services/deployment.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void ADManager::registerType(engine::TypeRegistry& r) {
    r.type<ADManager>("ADManager")
        .field("fadeinout", &ADManager::fadeinout)
        .operation("RequestBanner", &ADManager::RequestBanner)
        .operation("RequestInterstitial", &ADManager::RequestInterstitial)
        .operation("ShowRewardedad", &ADManager::ShowRewardedad);
}

namespace {
engine::AdNetwork* network() { return engine::Locator<engine::AdNetwork>::current(); }
}  // namespace

void ADManager::onStart() {
    engine::AdNetwork* ads = network();
    if (!ads) {
        engine::logWarning("ADManager: no ad network; its buttons do nothing");
        return;
    }
    // The status is ignored: createRewarded follows at once and does not wait for the
    // initialization to finish.
    ads->initialize([](const engine::InitializationStatus&) {});
    createRewarded();
}

void ADManager::createRewarded() {
    engine::AdNetwork* ads = network();
    if (!ads) return;
    rewardedAd = ads->createRewarded(engine::Deployment::get("ads.test.rewardedId"));
    // The ad object stores these callbacks, so they capture a handle instead of this and do
    // nothing once the behaviour is gone.
    engine::Handle<ADManager> self(this);
    rewardedAd->OnAdLoaded = [self] {
        if (auto* m = self.get()) m->HandleRewardedAdLoaded();
    };
    rewardedAd->OnUserEarnedReward = [self](const engine::AdReward& reward) {
        if (auto* m = self.get()) m->HandleUserEarnedReward(reward);
    };
    rewardedAd->OnAdClosed = [self] {
        if (auto* m = self.get()) m->HandleRewardedAdClosed();
    };
}

// The fade plays even when there is no rewarded object to load.
void ADManager::ShowRewardedad() {
    if (auto* fade = fadeinout.get()) fade->play();
    if (rewardedAd) rewardedAd->LoadAd(engine::AdRequest{});
}

void ADManager::HandleRewardedAdLoaded() {
    if (rewardedAd) rewardedAd->Show();
}

void ADManager::HandleUserEarnedReward(const engine::AdReward& /*reward*/) { engine::log("REWARDED"); }

// A rewarded ad can be shown only once, so a closed one is replaced here and the next press has a
// fresh object to load.
void ADManager::HandleRewardedAdClosed() { createRewarded(); }

void ADManager::RequestBanner() {
    engine::AdNetwork* ads = network();
    if (!ads) return;
    // An earlier banner is not destroyed: it stays where it is.
    if (bannerView) earlierBanners_.push_back(bannerView);
    bannerView = ads->createBanner(engine::Deployment::get("ads.test.bannerId"), engine::AdSize::banner(),
                                   engine::AdPosition::Top);
    bannerView->LoadAd(engine::AdRequest{});
}

void ADManager::RequestInterstitial() {
    engine::AdNetwork* ads = network();
    if (!ads) return;
    // Assigning drops this behaviour's hold on the previous interstitial, whereas earlier banners
    // are kept in a list.
    interstitial = ads->createInterstitial(engine::Deployment::get("ads.test.interstitialId"));
    interstitial->LoadAd(engine::AdRequest{});
    // Subscribed after the load: the loaded event reaches the game on a later frame anyway.
    engine::Handle<ADManager> self(this);
    interstitial->OnAdLoaded = [self] {
        if (auto* m = self.get()) m->interstitial_OnAdLoaded();
    };
}

void ADManager::interstitial_OnAdLoaded() {
    if (interstitial) interstitial->Show();
}

}  // namespace Skyrig
