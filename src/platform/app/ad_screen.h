#pragma once
// The local ad network's screen. While a full-screen ad is on, the game stands still, as a
// phone's game does under an ad: its time scale is held at 0 and its audio paused, both put
// back as they were when the ad closes (a scale the game sets meanwhile is the one put back).
// In a window the ad also covers the game: a
// picture generated from the ad unit (bands of colour and a title), a countdown and a close
// button. The close button ends the ad at once, which for a rewarded video before its end
// means no reward; at the countdown's end the video pays and the ad closes by itself.
// Visible banners are drawn as strips of their size at their position.
//
// The screen's objects are kept across scene loads (a retry may load the scene under an ad)
// and sit on a canvas above every other, so nothing of the game beneath can be pressed.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/subsystem.h"
#include "platform/services/simulated_ad_network.h"

namespace engine {

class Text;

class AdScreen final : public Subsystem {
public:
    static constexpr const char* kObjectName = "AdScreen";
    static constexpr const char* kCloseButtonName = "AdCloseButton";

    // `drawn`: a window shows the ad; headless runs only pause the audio.
    AdScreen(SimulatedAdNetwork& network, bool drawn) : network_(network), drawn_(drawn) {}
    // An ad still on when the game ends leaves the audio as it found it.
    ~AdScreen() override;
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    // After the frame's events: opens, updates or takes down the screen.
    void lateFrame() override;
    // Before the UI system (0) draws what this frame changed.
    int order() const override { return -10; }

    bool showing() const { return open_; }

private:
    void open(const AdObject& ad);
    void close();
    void updateBanners();

    SimulatedAdNetwork& network_;
    bool drawn_;
    std::weak_ptr<AdObject> shownAd_;  // may expire while on: the game drops a used ad
    bool open_ = false;
    bool audioWasPaused_ = false;
    float timeScaleToRestore_ = 1.f;
    Handle<SceneObject> screen_;
    Handle<Text> countdown_;
    Handle<SceneObject> bannerLayer_;
    std::vector<std::weak_ptr<BannerView>> drawnBanners_;
};

}  // namespace engine
