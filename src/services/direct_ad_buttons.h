#pragma once
// A self-contained ad behaviour that talks to the ad network directly, without the ad
// controller: its button loads a rewarded video and shows it as soon as it has loaded (a watched
// one only writes "REWARDED"; nothing is paid), and two more buttons load a banner and an
// interstitial, the interstitial shown as soon as it loads. Its ad-unit ids are the network's
// test units, deployment settings ads.test.bannerId, ads.test.interstitialId and
// ads.test.rewardedId. Load failures are ignored.
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/effects/animation.h"
#include "platform/services/ad_network.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class ADManager : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::Animation> fadeinout;  // plays when a video is asked for
    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::InterstitialAd> interstitial;
    std::shared_ptr<engine::RewardedAd> rewardedAd;

protected:
    void onStart() override;

public:
    void RequestBanner();
    void RequestInterstitial();
    void ShowRewardedad();

    void interstitial_OnAdLoaded();
    void HandleRewardedAdLoaded();
    void HandleUserEarnedReward(const engine::AdReward& reward);
    void HandleRewardedAdClosed();

private:
    std::vector<std::shared_ptr<engine::BannerView>> earlierBanners_;  // still on screen
    // A new rewarded object with its three subscriptions, not loaded.
    void createRewarded();
};

}  // namespace Skyrig
