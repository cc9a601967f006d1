#include "services/game_over_ads.h"

#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "platform/services/deployment.h"
#include "progress/progress_keys.h"
#include "services/ad_controller.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void adstart::registerType(engine::TypeRegistry& r) {
    r.type<adstart>("adstart")
        .field("yougot", &adstart::yougot)
        .field("adsnotready", &adstart::adsnotready)
        .field("adsvideo", &adstart::adsvideo)
        .operation("RewardbuttonClicked", &adstart::RewardbuttonClicked)
        .operation("CacheVideo", &adstart::CacheVideo)
        .operation("ShowINSTAD", &adstart::ShowINSTAD)
        .operation("ShowBanner", &adstart::ShowBanner)
        .operation("instalink", &adstart::instalink)
        .operation("websitelink", &adstart::websitelink);
}

namespace {
void setActive(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (auto* o = object.get()) o->setActive(active);
}
}  // namespace

void adstart::onFrame() {
    auto* ads = GoogleAdMobController::Instance();
    if (!ads || !ads->rewardedAd) {
        if (auto* b = adsvideo.get()) b->interactable = false;
        setActive(adsnotready, true);
        return;
    }
    if (ads->rewardedAd->IsLoaded()) {
        if (auto* b = adsvideo.get()) b->interactable = true;
        setActive(adsnotready, false);
    }
    // Loading, or shown: both stay as they are.
}

void adstart::RewardbuttonClicked() {
    auto* ads = GoogleAdMobController::Instance();
    if (!ads) return;
    engine::Handle<adstart> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (auto* a = self.get()) a->GiveReward();
        },
        [self] {
            if (auto* a = self.get()) a->SkipButtonClicked();
        });
}

void adstart::CacheVideo() {
    if (auto* ads = GoogleAdMobController::Instance()) ads->RequestAndLoadRewardedAd();
}

void adstart::GiveReward() {
    engine::log("Reward Given");
    rewarded = true;
    CacheVideo();
    writeTogether({{Coins, read(Coins) + kRewardCoins}});  // one write, as every change of money
    setActive(yougot, true);
}

void adstart::SkipButtonClicked() {
    if (rewarded) return;
    engine::log("Reward video skipped");
    CacheVideo();
}

void adstart::ShowINSTAD() {
    if (auto* ads = GoogleAdMobController::Instance()) ads->ShowInterstitialAd();
}

void adstart::ShowBanner() {
    if (auto* ads = GoogleAdMobController::Instance()) ads->ShowBanner();
}

void adstart::instalink() { engine::Browser::open(engine::Deployment::get("links.social")); }

void adstart::websitelink() { engine::Browser::open(engine::Deployment::get("links.web")); }

}  // namespace Skyrig
