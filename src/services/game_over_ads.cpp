/*
 * Connects the game-over menu to the shared ad controller and pays for watched videos. Each frame
 * polls the controller to set the reward button and the not-ready notice, so no load event is
 * needed here. A press hands the controller two callbacks, one for the reward and one for the
 * close, and the two private flags tell the close callback which case it is in.
 */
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
    const bool ready = videoReady();
    if (auto* b = adsvideo.get()) b->interactable = ready;
    setActive(adsnotready, !ready);
}

bool adstart::videoReady() const {
    auto* ads = GoogleAdMobController::Instance();
    // The order of the tests matters: the controller and its rewarded ad can each be null, and
    // either counts as not ready.
    return ads && ads->rewardedAd && ads->rewardedAd->IsLoaded();
}

void adstart::RewardbuttonClicked() {
    auto* ads = GoogleAdMobController::Instance();
    if (!ads) return;
    // The flags are set before the show call, so a callback that runs inside it already finds
    // them. With no video ready they stay as they were.
    if (videoReady()) {
        videoShowing_ = true;
        videoPaid_ = false;
        setActive(yougot, false);  // the notice of the video before
    }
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

// Adds to the balance as stored at this moment: 150 coins become 350.
void adstart::GiveReward() {
    engine::log("Reward Given");
    rewarded = true;
    videoPaid_ = true;
    CacheVideo();
    writeTogether({{Coins, read(Coins) + kRewardCoins}});  // one write, as every change of money
    setActive(yougot, true);
}

void adstart::SkipButtonClicked() {
    // Copied and then cleared, so one video is handled once. If another ad closes later, ours is
    // false and no new video is requested.
    const bool ours = videoShowing_;
    videoShowing_ = false;
    if (!ours || videoPaid_) return;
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
