/*
 * Turns the plugin's calls into ad objects of the network and their events into the plugin's named
 * callbacks. A load creates the ad if needed, connects it through forward() and requests content;
 * the show calls for full-screen ads act only once that content is there. Banners of both kinds
 * share place() and remove(), which differ only in the table and callback they are given. The
 * keywords from initialize() go into each request, so initialize() has to come before the first
 * load for them to count.
 */
#include "platform/services/network_ad_plugin.h"

#include "platform/core/log.h"

namespace engine {

void NetworkAdPlugin::initialize(const AdProperties& properties) {
    properties_ = properties;
    network_.initialize([](const InitializationStatus&) {});
}

// The callback is named by a member pointer and looked up when an event arrives, not when the ad
// is made. One that is set or replaced after the load is therefore still used, and an event with
// none set is dropped.
void NetworkAdPlugin::forward(AdObject& ad, const EventHandler AdPlugin::*handler) {
    // The plugin outlives its ads (it owns them), so the handlers may hold it.
    auto raise = [this, handler](const char* name, const std::string& message) {
        if (const auto& h = this->*handler) h(name, message);
    };
    ad.OnAdLoaded = [raise] { raise(AdPluginEvent::kLoaded, ""); };
    ad.OnAdFailedToLoad = [raise](const AdError& e) { raise(AdPluginEvent::kFailedToLoad, e.message); };
    ad.OnAdOpening = [raise] { raise(AdPluginEvent::kOpened, ""); };
    ad.OnAdClosed = [raise] { raise(AdPluginEvent::kClosed, ""); };
}

bool NetworkAdPlugin::isInterstitialReady() const { return interstitial_ && interstitial_->IsLoaded(); }

void NetworkAdPlugin::loadInterstitial(const std::string& adUnitId) {
    // The same unit reuses its ad object with its handlers; only a new unit makes another one and
    // connects it. The handlers go on before LoadAd() so that no event of the load is missed.
    if (!interstitial_ || interstitial_->adUnitId() != adUnitId) {
        interstitial_ = network_.createInterstitial(adUnitId);
        forward(*interstitial_, &AdPlugin::interstitialEventHandler);
    }
    interstitial_->LoadAd(AdRequest{properties_.keywords});
}

void NetworkAdPlugin::showInterstitial() {
    // When nothing is ready the call ends here: the network is not asked and no event is raised.
    if (isInterstitialReady()) interstitial_->Show();
}

bool NetworkAdPlugin::isRewardedVideoReady() const { return rewarded_ && rewarded_->IsLoaded(); }

void NetworkAdPlugin::loadRewardedVideo(const std::string& adUnitId) {
    if (!rewarded_ || rewarded_->adUnitId() != adUnitId) {
        rewarded_ = network_.createRewarded(adUnitId);
        forward(*rewarded_, &AdPlugin::rewardedVideoEventHandler);
        // The reward has an event of its own, outside forward(), because only rewarded ads have
        // it. The message is the reward's type, a space and its amount.
        rewarded_->OnUserEarnedReward = [this](const AdReward& r) {
            if (rewardedVideoEventHandler) rewardedVideoEventHandler(AdPluginEvent::kRewarded, concat(r.type, " ", r.amount));
        };
    }
    rewarded_->LoadAd(AdRequest{properties_.keywords});
}

void NetworkAdPlugin::showRewardedVideo() {
    if (isRewardedVideoReady()) rewarded_->Show();
}

void NetworkAdPlugin::place(Table& table, const EventHandler AdPlugin::*handler, const std::string& adUnitId,
                            AdSize size, AdPosition position, const int* point, const std::string& instanceName) {
    // An instance name stands for one banner at most, so showing under a name in use destroys the
    // old banner before the new one is made.
    remove(table, instanceName);
    auto banner = network_.createBanner(adUnitId, size, position);
    forward(*banner, handler);
    if (point) banner->SetPosition(point[0], point[1]);
    banner->LoadAd(AdRequest{properties_.keywords});
    table[instanceName] = std::move(banner);
}

void NetworkAdPlugin::remove(Table& table, const std::string& instanceName) {
    auto it = table.find(instanceName);
    if (it == table.end()) return;
    // Destroy() comes before the erase because erasing only drops this table's reference, and
    // another holder could keep the object alive. An unknown name is ignored.
    it->second->Destroy();
    table.erase(it);
}

void NetworkAdPlugin::showBannerRelative(const std::string& adUnitId, AdSize size, AdPosition position, int /*margin*/,
                                         const std::string& instanceName) {
    place(banners_, &AdPlugin::bannerEventHandler, adUnitId, size, position, nullptr, instanceName);
}

void NetworkAdPlugin::showBannerAbsolute(const std::string& adUnitId, AdSize size, int x, int y,
                                         const std::string& instanceName) {
    // The point wins over the TopLeft passed below: place() hands it to SetPosition() before the
    // load, and reads it before returning, so a local array is enough.
    const int point[2] = {x, y};
    place(banners_, &AdPlugin::bannerEventHandler, adUnitId, size, AdPosition::TopLeft, point, instanceName);
}

void NetworkAdPlugin::removeBanner(const std::string& instanceName) { remove(banners_, instanceName); }

void NetworkAdPlugin::showNativeBannerRelative(const std::string& adUnitId, AdSize size, AdPosition position,
                                               int /*margin*/, const std::string& instanceName) {
    place(nativeBanners_, &AdPlugin::nativeBannerEventHandler, adUnitId, size, position, nullptr, instanceName);
}

void NetworkAdPlugin::showNativeBannerAbsolute(const std::string& adUnitId, AdSize size, int x, int y,
                                               const std::string& instanceName) {
    const int point[2] = {x, y};
    place(nativeBanners_, &AdPlugin::nativeBannerEventHandler, adUnitId, size, AdPosition::TopLeft, point, instanceName);
}

void NetworkAdPlugin::removeNativeBanner(const std::string& instanceName) { remove(nativeBanners_, instanceName); }

}  // namespace engine
