/*
 * Creates the three kinds of ad, wires their events to the controller's slots and shows them on
 * request. Each ad goes through the same order: create, forward its events, then load, so handlers
 * are in place before loading can report anything. The show, hide and destroy methods act on the
 * ad currently held and return without effect on it when there is none. Event handlers reach the
 * controller through a handle that they check each time, because the network may call after the
 * controller has gone.
 */
#include "services/ad_controller.h"

#include <cmath>
#include <limits>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/services/deployment.h"
#include "platform/ui/rect_transform.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void GoogleAdMobController::registerType(engine::TypeRegistry& r) {
    // ShowBanner has four overloads, so the cast selects the one without arguments for the scene's
    // operation.
    r.type<GoogleAdMobController>("GoogleAdMobController")
        .field("BannerViewID", &GoogleAdMobController::BannerViewID)
        .field("InterstitialID", &GoogleAdMobController::InterstitialID)
        .field("RewardedAdID", &GoogleAdMobController::RewardedAdID)
        .operation("CacheInterstitial", &GoogleAdMobController::CacheInterstitial)
        .operation("RequestBannerAd", &GoogleAdMobController::RequestBannerAd)
        .operation("ShowBanner", static_cast<void (GoogleAdMobController::*)()>(&GoogleAdMobController::ShowBanner))
        .operation("CloseBanner", &GoogleAdMobController::CloseBanner)
        .operation("DestroyBannerAd", &GoogleAdMobController::DestroyBannerAd)
        .operation("RequestAndLoadInterstitialAd", &GoogleAdMobController::RequestAndLoadInterstitialAd)
        .operation("ShowInterstitialAd", &GoogleAdMobController::ShowInterstitialAd)
        .operation("DestroyInterstitialAd", &GoogleAdMobController::DestroyInterstitialAd)
        .operation("RequestAndLoadRewardedAd", &GoogleAdMobController::RequestAndLoadRewardedAd);
}

namespace {
constexpr float kCacheSeconds = 5.f;

// A value already set in the scene wins; the setting is read only for an empty id.
void fromDeployment(std::string& id, const char* key) {
    if (id.empty()) id = engine::Deployment::get(key);
}

// trunc toward zero into a 32-bit integer; false when the value has no such integer.
bool truncated(float value, int& out) {
    // The limits are exactly 2^31 and -2^31 as floats. The upper one is excluded because the
    // largest int is 2147483647, while the lower one is itself a valid int. Converting a float
    // outside this range, or a NaN, is undefined behaviour in C++, so the test must come before
    // the cast.
    if (!std::isfinite(value) || value >= 2147483648.f || value < -2147483648.f) return false;
    out = static_cast<int>(value);
    return true;
}
}  // namespace

// Looked up on each call, and null when no network is set, so callers test the result before using
// it.
engine::AdNetwork* GoogleAdMobController::network() const { return engine::Locator<engine::AdNetwork>::current(); }

void GoogleAdMobController::onCreate() {
    // The ids are filled in before any ad is created, since the create calls pass them on.
    fromDeployment(BannerViewID, "ads.bannerId");
    fromDeployment(InterstitialID, "ads.interstitialId");
    fromDeployment(RewardedAdID, "ads.rewardedId");
}

void GoogleAdMobController::onStart() {
    engine::AdNetwork* ads = network();
    // Returning here also skips the repeating reload, so without a network no timer is started.
    if (!ads) {
        engine::logWarning("GoogleAdMobController: no ad network; the game shows no ads");
        return;
    }
    ads->setiOSAppPauseOnBackground(true);
    ads->setRequestConfiguration(engine::RequestConfiguration{});
    engine::Handle<GoogleAdMobController> self(this);
    ads->initialize([self, ads](const engine::InitializationStatus& status) {
        // The network's side, perhaps its own thread: only the handle is copied here, and read
        // on the frame loop.
        ads->runOnFrameLoop([self, status] {
            // The controller may have been destroyed between the network's completion and this
            // frame; the handle then gives null and no ads are requested.
            if (auto* c = self.get()) c->HandleInitCompleteAction(status);
        });
    });
    callRepeating("CacheInterstitial", kCacheSeconds, kCacheSeconds, [this] { CacheInterstitial(); });
}

void GoogleAdMobController::CacheInterstitial() {
    // This reloads an existing interstitial and does not create one. Before initialisation
    // completes, and after DestroyInterstitialAd, each tick returns here.
    if (!interstitialAd) return;
    if (interstitialAd->IsLoaded()) return;
    interstitialAd->LoadAd(engine::AdRequest{});
}

// Reached on the frame loop: onStart's completion handler hands the status over before
// calling here, so the ads are made on the frame-loop thread.
void GoogleAdMobController::HandleInitCompleteAction(const engine::InitializationStatus& /*status*/) {
    engine::log("==== Initialization complete");
    // No banner is requested here; one exists only after RequestBannerAd.
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
}

engine::AdRequest GoogleAdMobController::CreateAdRequest() {
    engine::log("==== CreateAdRequest");
    return engine::AdRequest{};
}

// Each handler reads its slot when the event arrives, not when it is wired, so a callback put in a
// slot after loading began is still run. An empty slot is skipped by run().
void GoogleAdMobController::forward(engine::AdObject& ad) {
    engine::Handle<GoogleAdMobController> self(this);
    ad.OnAdLoaded = [self] {
        if (auto* c = self.get()) run(c->OnAdLoadedEvent);
    };
    ad.OnAdFailedToLoad = [self](const engine::AdError&) {
        if (auto* c = self.get()) run(c->OnAdFailedToLoadEvent);
    };
    ad.OnAdOpening = [self] {
        if (auto* c = self.get()) run(c->OnAdOpeningEvent);
    };
    ad.OnAdClosed = [self] {
        if (auto* c = self.get()) run(c->OnAdClosedEvent);
    };
    // Rewarded ads get no leaving-application handler; the other kinds do.
    if (ad.kind() != engine::AdKind::Rewarded)
        ad.OnAdLeavingApplication = [self] {
            if (auto* c = self.get()) run(c->OnAdLeavingApplicationEvent);
        };
}

void GoogleAdMobController::RequestBannerAd() {
    engine::AdNetwork* ads = network();
    if (!ads) return;
    // The old banner is destroyed before its pointer is replaced, as the new one takes over the
    // only reference held here.
    if (bannerView) bannerView->Destroy();
    bannerView = ads->createBanner(BannerViewID, engine::AdSize::smartBanner(), engine::AdPosition::Top);
    forward(*bannerView);
    bannerView->LoadAd(CreateAdRequest());
}

void GoogleAdMobController::ShowBanner() {
    engine::log("==== ShowBanner");
    if (bannerView) bannerView->Show();
}

void GoogleAdMobController::ShowBanner(engine::AdPosition position) {
    if (!bannerView) return;
    // A placement that throws is logged and goes no further, so a banner fault does not reach the
    // caller.
    try {
        bannerView->SetPosition(position);
        bannerView->Show();
    } catch (const std::exception&) {
        engine::logError("ShowBanner failed ");
    }
}

void GoogleAdMobController::ShowBanner(engine::SceneObject* holder) {
    int x = 0;
    int y = 0;
    // A holder without a usable rectangle hides the banner instead of leaving it at its previous
    // place.
    if (GetBannerOrigin(holder, x, y))
        ShowBanner(x, y);
    else if (bannerView)
        bannerView->Hide();
}

bool GoogleAdMobController::GetBannerOrigin(engine::SceneObject* holder, int& x, int& y) {
    x = 0;
    y = 0;
    if (!holder) return false;
    auto* rect = holder->getComponent<engine::RectTransform>();
    if (!rect) return false;  // a holder with no UI rectangle has no point either
    engine::Vec3 sum{0.f, 0.f, 0.f};
    for (const auto& corner : rect->worldCorners()) sum += corner;
    // The centre is the mean of the four corners: x values 100, 100, 400 and 400 give 250. The
    // casts then drop any fraction.
    const engine::Vec3 centre = sum / 4.f;
    x = static_cast<int>(centre.x);
    y = static_cast<int>(centre.y);
    engine::log(engine::concat("X, Y : ", x, " , ", y));
    return true;
}

// Converts a pixel position into BannerSize units by measuring it in banner widths and heights,
// and flips the vertical axis. On a screen 1920 high with a 1080 x 150 banner, the point (540,
// 1845) gives X = 540 / 1080 * 260 = 130 and Y = 75 / 150 * 50 = 25. Taking off half of 260 x 50
// then places the banner at (0, 0).
void GoogleAdMobController::ShowBanner(int x, int y) {
    if (!bannerView) return;
    const float H = static_cast<float>(engine::Screen::height());
    const int Wp = static_cast<int>(bannerView->GetWidthInPixels());
    const int Hp = static_cast<int>(bannerView->GetHeightInPixels());
    // A banner not loaded yet measures 0 x 0: dividing by it would place the banner nowhere,
    // so it takes the failure path, as any other fault of the placement does.
    int X = 0;
    int Y = 0;
    // The zero test stands first so that short-circuiting skips both divisions for an unmeasured
    // banner.
    if (Wp == 0 || Hp == 0 ||
        !truncated(static_cast<float>(x) / static_cast<float>(Wp) * static_cast<float>(BannerSize.width), X) ||
        !truncated((H - static_cast<float>(y)) / static_cast<float>(Hp) * static_cast<float>(BannerSize.height), Y)) {
        engine::logError("ShowBanner failed ");
        return;
    }
    try {
        bannerView->SetPosition(X - BannerSize.width / 2, Y - BannerSize.height / 2);
        bannerView->Show();
    } catch (const std::exception&) {
        engine::logError("ShowBanner failed ");
    }
}

void GoogleAdMobController::DestroyBannerAd() {
    if (!bannerView) return;
    bannerView->Destroy();
    // Dropping the pointer makes later show and close calls do nothing until another banner is
    // requested.
    bannerView.reset();
}

void GoogleAdMobController::CloseBanner() {
    // Only hides: the banner is kept, so ShowBanner can bring it back without a new request.
    if (bannerView) bannerView->Hide();
}

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
    engine::AdNetwork* ads = network();
    if (!ads) return;
    // Any interstitial already held is destroyed first, even a loaded one, so calling this again
    // starts loading from nothing.
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = ads->createInterstitial(InterstitialID);
    forward(*interstitialAd);
    interstitialAd->LoadAd(CreateAdRequest());
}

void GoogleAdMobController::ShowInterstitialAd() {
    if (!interstitialAd) return;
    // An interstitial that is not ready is neither queued nor loaded from here; the repeating
    // CacheInterstitial does the reloading.
    if (!interstitialAd->IsLoaded()) {
        engine::log("Interstitial ad is not ready yet");
        return;
    }
    engine::log("==== ShowInterstitialAd");
    interstitialAd->Show();
}

void GoogleAdMobController::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    interstitialAd->Destroy();
    // With the pointer empty the timer has nothing to reload, so interstitials stay off until
    // RequestAndLoadInterstitialAd runs again.
    interstitialAd.reset();
}

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    engine::AdNetwork* ads = network();
    if (!ads) return;
    // The previous one is dropped, not destroyed: the network forgets it with its last owner.
    rewardedAd = ads->createRewarded(RewardedAdID);
    forward(*rewardedAd);
    engine::Handle<GoogleAdMobController> self(this);
    // The failed-to-show and reward events exist for the rewarded ad alone, so they are wired here
    // and not in forward().
    rewardedAd->OnAdFailedToShow = [self](const engine::AdError&) {
        if (auto* c = self.get()) run(c->OnAdFailedToShowEvent);
    };
    rewardedAd->OnUserEarnedReward = [self](const engine::AdReward&) {
        auto* c = self.get();
        if (!c) return;
        // Run from a copy (the callback may reach the slot), then emptied: one reward per show.
        auto reward = c->OnUserEarnedRewardEvent;
        run(reward);
        c->OnUserEarnedRewardEvent = nullptr;
    };
    rewardedAd->LoadAd(CreateAdRequest());
}

void GoogleAdMobController::ShowRewardedAd(std::function<void()> callback, std::function<void()> closedcallback) {
    if (!rewardedAd) return;
    // On this early return neither callback is stored or run, and the slots keep what they held
    // before.
    if (!rewardedAd->IsLoaded()) {
        engine::log("Rewarded ad is not ready yet.");
        return;
    }
    engine::log("==== ShowRewardedAd");
    // Both slots are filled before Show, so an event raised during the call already finds the new
    // callbacks. Either may be empty, since run() checks.
    OnUserEarnedRewardEvent = std::move(callback);
    OnAdClosedEvent = std::move(closedcallback);
    rewardedAd->Show();
}

}  // namespace Skyrig
