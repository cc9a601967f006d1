#pragma once
// The second ad plugin, which only the ad test screen uses: interstitials and rewarded videos
// loaded by ad-unit id, banners and native banners shown by instance name (relative to the
// screen or at a point) and removed by that name, and four event callbacks, each given the
// event's name and a message. The application installs one (Installed<AdPlugin>); events come
// on the frame loop.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/ad_types.h"

namespace engine {

// The event names the callbacks receive.
namespace AdPluginEvent {
inline constexpr const char* kLoaded = "onAdLoaded";
inline constexpr const char* kFailedToLoad = "onAdFailedToLoad";
inline constexpr const char* kOpened = "onAdOpened";
inline constexpr const char* kClosed = "onAdClosed";
inline constexpr const char* kRewarded = "onRewarded";
}  // namespace AdPluginEvent

struct AdProperties {
    bool isTesting = false;
    bool isAppMuted = false;
    bool isUnderAgeOfConsent = false;
    int appVolume = 100;
    std::string maxAdContentRating = "G";  // the general-audience rating
    std::vector<std::string> keywords;
};

class AdPlugin {
public:
    // The event's name and its message (a rewarded video's: the reward's type and amount).
    using EventHandler = std::function<void(const std::string& eventName, const std::string& message)>;

    virtual ~AdPlugin() = default;

    EventHandler bannerEventHandler;
    EventHandler interstitialEventHandler;
    EventHandler rewardedVideoEventHandler;
    EventHandler nativeBannerEventHandler;

    virtual void initialize(const AdProperties& properties) = 0;

    virtual bool isInterstitialReady() const = 0;
    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoReady() const = 0;
    virtual void loadRewardedVideo(const std::string& adUnitId) = 0;
    virtual void showRewardedVideo() = 0;

    // A banner under `instanceName` (replacing one of that name): at a named position with a
    // margin in pixels, or at a point (pixels from the top left). A width of AdSize::kFullWidth
    // is the screen's width.
    virtual void showBannerRelative(const std::string& adUnitId, AdSize size, AdPosition position, int margin,
                                    const std::string& instanceName) = 0;
    virtual void showBannerAbsolute(const std::string& adUnitId, AdSize size, int x, int y,
                                    const std::string& instanceName) = 0;
    virtual void removeBanner(const std::string& instanceName) = 0;
    virtual void showNativeBannerRelative(const std::string& adUnitId, AdSize size, AdPosition position, int margin,
                                          const std::string& instanceName) = 0;
    virtual void showNativeBannerAbsolute(const std::string& adUnitId, AdSize size, int x, int y,
                                          const std::string& instanceName) = 0;
    virtual void removeNativeBanner(const std::string& instanceName) = 0;

protected:
    AdPlugin() = default;
};

}  // namespace engine
