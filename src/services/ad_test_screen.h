#pragma once
// The test screen of the second ad plugin (the "AdTest" scene): eight immediate-mode buttons
// that load and show its interstitial and rewarded video and show and remove its banners and
// native banners, and a log line for every event the plugin raises. Nothing is paid here.
// The four ad-unit ids are the network's test units, deployment settings ads.test.*.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/services/ad_plugin.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class admobdemo : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::AdPlugin* ad = nullptr;  // the plugin's single instance
    std::string bannerID;
    std::string interstitialID;
    std::string videoID;
    std::string nativeBannerID;

protected:
    void onCreate() override;
    void onStart() override;
    // The buttons are drawn, and answer, from the frame step.
    void onFrame() override;

public:
    void onInterstitialEvent(const std::string& eventName, const std::string& msg);
    void onBannerEvent(const std::string& eventName, const std::string& msg);
    void onRewardedVideoEvent(const std::string& eventName, const std::string& msg);
    void onNativeBannerEvent(const std::string& eventName, const std::string& msg);

private:
    void init();
    void drawButtons();
};

}  // namespace Skyrig
