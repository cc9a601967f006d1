#pragma once
// The ad objects the network hands out: a banner, an interstitial and a rewarded video. Each
// keeps its state and the handlers the game subscribed; the network that made it does the
// work and runs the handlers on the frame loop only (through the engine's frame-loop
// executor), never on its own thread and never in the middle of the behaviours' steps.
//
// An ad object must not outlive the network that made it; the network keeps only weak
// references, so dropping the last shared_ptr ends the ad and its pending events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ad_types.h"

namespace engine {

class AdNetwork;

enum class AdKind { Banner, Interstitial, Rewarded };
const char* adKindName(AdKind kind);

// Idle: made or failed to load; Loading; Loaded; Showing: on screen (full-screen ads) or
// visible (banners); Used: a full-screen ad that was shown and closed; Destroyed.
enum class AdState { Idle, Loading, Loaded, Showing, Used, Destroyed };

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    // The events of every kind; a kind that never raises one leaves it unused. Absent
    // handlers are skipped.
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;

    AdKind kind() const { return kind_; }
    const std::string& adUnitId() const { return adUnitId_; }
    AdState state() const { return state_; }

protected:
    AdObject(AdNetwork& network, AdKind kind, std::string adUnitId)
        : network_(network), kind_(kind), adUnitId_(std::move(adUnitId)) {}
    AdNetwork& network_;

private:
    friend class SimulatedAdNetwork;
    AdKind kind_;
    std::string adUnitId_;
    AdState state_ = AdState::Idle;
    std::uint64_t generation_ = 0;  // bumped by every load, so a superseded fill is dropped
};

class BannerView final : public AdObject {
public:
    BannerView(AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position)
        : AdObject(network, AdKind::Banner, std::move(adUnitId)), size_(size), position_(position) {}

    // A loaded banner shows by itself.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    void SetPosition(AdPosition position);
    // Screen pixels from the top left corner, in the banner's own units.
    void SetPosition(int x, int y);
    // The loaded banner's size in screen pixels; 0 until it has loaded.
    float GetWidthInPixels() const;
    float GetHeightInPixels() const;

    AdSize size() const { return size_; }
    bool visible() const { return visible_; }
    bool placedAtPoint() const { return placedAtPoint_; }
    AdPosition position() const { return position_; }
    int x() const { return x_; }
    int y() const { return y_; }

private:
    friend class SimulatedAdNetwork;
    AdSize size_;
    AdPosition position_;
    bool placedAtPoint_ = false;
    int x_ = 0;
    int y_ = 0;
    bool visible_ = false;
};

class InterstitialAd final : public AdObject {
public:
    InterstitialAd(AdNetwork& network, std::string adUnitId)
        : AdObject(network, AdKind::Interstitial, std::move(adUnitId)) {}
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state() == AdState::Loaded; }
    void Show();
    void Destroy();
};

class RewardedAd final : public AdObject {
public:
    RewardedAd(AdNetwork& network, std::string adUnitId) : AdObject(network, AdKind::Rewarded, std::move(adUnitId)) {}

    std::function<void(const AdError&)> OnAdFailedToShow;
    // Raised when the video has played to its end, before it is closed.
    std::function<void(const AdReward&)> OnUserEarnedReward;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state() == AdState::Loaded; }
    void Show();
};

}  // namespace engine
