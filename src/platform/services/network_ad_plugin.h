#pragma once
// The second ad plugin over an ad network (ad_network.h): the local backend of the plugin is
// the local network seen through the plugin's operations, and a test's is the recording
// network. Its ads are the network's; their events become the plugin's named events, on the
// frame loop as the network delivers them. Banners live in a table by instance name.
#include <map>
#include <memory>
#include <string>

#include "platform/services/ad_network.h"
#include "platform/services/ad_plugin.h"

namespace engine {

class NetworkAdPlugin final : public AdPlugin {
public:
    explicit NetworkAdPlugin(AdNetwork& network) : network_(network) {}

    void initialize(const AdProperties& properties) override;
    bool isInterstitialReady() const override;
    void loadInterstitial(const std::string& adUnitId) override;
    void showInterstitial() override;
    bool isRewardedVideoReady() const override;
    void loadRewardedVideo(const std::string& adUnitId) override;
    void showRewardedVideo() override;
    void showBannerRelative(const std::string& adUnitId, AdSize size, AdPosition position, int margin,
                            const std::string& instanceName) override;
    void showBannerAbsolute(const std::string& adUnitId, AdSize size, int x, int y, const std::string& instanceName) override;
    void removeBanner(const std::string& instanceName) override;
    void showNativeBannerRelative(const std::string& adUnitId, AdSize size, AdPosition position, int margin,
                                  const std::string& instanceName) override;
    void showNativeBannerAbsolute(const std::string& adUnitId, AdSize size, int x, int y,
                                  const std::string& instanceName) override;
    void removeNativeBanner(const std::string& instanceName) override;

    const AdProperties& properties() const { return properties_; }
    // The banners (or native banners) shown now, by instance name.
    const std::map<std::string, std::shared_ptr<BannerView>>& banners() const { return banners_; }
    const std::map<std::string, std::shared_ptr<BannerView>>& nativeBanners() const { return nativeBanners_; }

private:
    using Table = std::map<std::string, std::shared_ptr<BannerView>>;
    void place(Table& table, const EventHandler AdPlugin::*handler, const std::string& adUnitId, AdSize size,
               AdPosition position, const int* point, const std::string& instanceName);
    void remove(Table& table, const std::string& instanceName);
    // The ad's events to the plugin's callback `handler`.
    void forward(AdObject& ad, const EventHandler AdPlugin::*handler);

    AdNetwork& network_;
    AdProperties properties_;
    std::shared_ptr<InterstitialAd> interstitial_;
    std::shared_ptr<RewardedAd> rewarded_;
    Table banners_;
    Table nativeBanners_;
};

}  // namespace engine
