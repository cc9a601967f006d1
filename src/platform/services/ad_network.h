#pragma once
// The mobile ad network the game shows its ads through: set-up, initialisation, banners,
// interstitials and rewarded videos (ad_objects.h) and their events. The application installs
// one (Installed<AdNetwork>, core/locator.h); with none installed the game has no ads and says
// so once.
//
// Threads: the operations belong to the frame-loop thread. The network works on its own side
// (its clock may run on any thread); every ad event reaches the game through the engine's
// frame-loop executor. The completion of initialize() is the one call made from the network's
// side as it happens: a caller that touches the game from it hands its work to
// runOnFrameLoop().
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ad_objects.h"
#include "platform/services/ad_types.h"

namespace engine {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void setiOSAppPauseOnBackground(bool pause) = 0;
    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // `done` runs once, on the network's side, when the network is ready.
    virtual void initialize(std::function<void(const InitializationStatus&)> done) = 0;
    // Runs `action` on the frame-loop thread, between the behaviours' steps of a later frame.
    virtual void runOnFrameLoop(std::function<void()> action) = 0;

    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) = 0;

protected:
    AdNetwork() = default;

    // The ad objects' operations, carried out by the network.
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardedAd;
    virtual void load(AdObject& ad, const AdRequest& request) = 0;
    // A full-screen ad goes on screen; a banner becomes visible.
    virtual void show(AdObject& ad) = 0;
    virtual void hide(BannerView& banner) = 0;
    virtual void destroy(AdObject& ad) = 0;
    virtual void place(BannerView& banner) = 0;
    // The banner's size in screen pixels, 0 x 0 while it is not loaded.
    virtual float widthInPixels(const BannerView& banner) const = 0;
    virtual float heightInPixels(const BannerView& banner) const = 0;
};

}  // namespace engine
