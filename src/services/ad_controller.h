#pragma once
// The game's one gateway to the ad network: one banner, one interstitial and one rewarded
// video. When it starts it sets the network up; once the network is initialised (the rest of
// that work handed to the frame loop) an interstitial and a rewarded video are loading, and
// from 5 s after start the interstitial is loaded again every 5 s whenever it is not loaded
// (the game's only retry). The ad buttons (adstart) and the game set-up (loadSelection.showads)
// show what it holds.
//
// The seven event slots are shared by the three ads; only ShowRewardedAd fills two of them.
// The reward slot is emptied when it fires; the closed slot keeps the last closed callback for
// the controller's life, so after the first rewarded show every closed event runs it again.
//
// The ad-unit ids are scene fields; left empty in the scene they are read from the deployment
// settings ads.bannerId, ads.interstitialId, ads.rewardedId.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/services/ad_network.h"
#include "util/singleton.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class GoogleAdMobController : public Singleton<GoogleAdMobController> {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    std::string BannerViewID;
    std::string InterstitialID;
    std::string RewardedAdID;
    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    engine::AdSize BannerSize{260, 50};  // places the banner at a point only
    std::function<void()> OnAdLoadedEvent;
    std::function<void()> OnAdFailedToLoadEvent;
    std::function<void()> OnAdOpeningEvent;
    std::function<void()> OnAdFailedToShowEvent;
    std::function<void()> OnUserEarnedRewardEvent;  // filled by ShowRewardedAd, emptied when it fires
    std::function<void()> OnAdClosedEvent;          // filled by ShowRewardedAd, never emptied
    std::function<void()> OnAdLeavingApplicationEvent;

protected:
    void onCreate() override;
    void onStart() override;

public:
    // Every 5 s from 5 s after start, by name: reloads a failed or used interstitial.
    void CacheInterstitial();
    // Initialisation's completion, on the network's side: hands the rest to the frame loop.
    void HandleInitCompleteAction(const engine::InitializationStatus& status);
    engine::AdRequest CreateAdRequest();

    void RequestBannerAd();
    void ShowBanner();
    void ShowBanner(engine::AdPosition position);
    // The banner centred on `holder`'s UI rectangle; hidden when there is no holder.
    void ShowBanner(engine::SceneObject* holder);
    // The centre of the holder's UI rectangle in screen pixels, truncated; false without a holder.
    bool GetBannerOrigin(engine::SceneObject* holder, int& x, int& y);
    void ShowBanner(int x, int y);
    void DestroyBannerAd();
    void CloseBanner();

    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();

    void RequestAndLoadRewardedAd();
    void ShowRewardedAd(std::function<void()> callback, std::function<void()> closedcallback);

private:
    static void run(const std::function<void()>& slot) {
        if (slot) slot();
    }
    // The ad's events to the slots. The handlers hold a weak handle: an event after the
    // controller has gone does nothing.
    void forward(engine::AdObject& ad);
    engine::AdNetwork* network() const;
};

}  // namespace Skyrig
