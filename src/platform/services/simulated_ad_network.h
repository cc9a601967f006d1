#pragma once
// An ad network that needs no network, the common part of the local and the recording
// backends. It behaves like a real one seen from the game: initialisation completes after a
// moment; a load fills after a delay, or fails with an error message; a shown full-screen ad
// opens, plays for its length (the rewarded one then pays) and closes, or is closed early; a
// loaded banner shows by itself at its position.
//
// Its clock is its own and may be advanced from any thread (advance()); what falls due then
// happens on the network's side, and every ad event is handed to the frame-loop executor, so
// the game sees it on the frame loop between the behaviours' steps. Ad states change in those
// same handed-over actions, so the game never sees an ad change under it within a step.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/frame_loop_executor.h"
#include "platform/services/ad_network.h"

namespace engine {

struct AdNetworkSettings {
    double initSeconds = 0.1;           // from initialize() to its completion
    double fillDelay = 1.5;             // from a load to its fill or failure
    double fillRate = 0.9;              // share of loads that fill
    double interstitialSeconds = 5.0;   // how long a shown interstitial plays
    double rewardedSeconds = 15.0;      // how long a rewarded video plays before it pays
    bool closeEarly = false;            // shown ads are closed early (before a reward)
    double closeEarlyAfter = 1.0;       // seconds after opening, when closeEarly
    AdReward reward{"coins", 10.0};     // what a watched video reports
    std::string noFillMessage = "No fill";
};

class SimulatedAdNetwork : public AdNetwork {
public:
    SimulatedAdNetwork(FrameLoopExecutor& executor, const AdNetworkSettings& settings);
    ~SimulatedAdNetwork() override;

    void setiOSAppPauseOnBackground(bool pause) override;
    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    void initialize(std::function<void(const InitializationStatus&)> done) override;
    void runOnFrameLoop(std::function<void()> action) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) override;

    // Moves the network's clock on by `seconds` and does what fell due. Any thread.
    void advance(double seconds);
    double now() const;

    // The full-screen ad on screen, if any (frame-loop thread). The network holds it until it
    // closes, as a real network's ad screen lives on whatever the game drops meanwhile.
    std::shared_ptr<AdObject> showing() const { return showing_; }
    // Closes the full-screen ad on screen now, as its close button does: before its end a
    // rewarded one pays nothing. Frame-loop thread.
    void closeShowing();
    // The banners made and not yet gone, in the order made (drawing, tests).
    std::vector<std::shared_ptr<BannerView>> banners() const;
    const AdNetworkSettings& settings() const { return settings_; }
    // Seconds left of the full-screen ad on screen (0 when none).
    double secondsLeft() const;

protected:
    void load(AdObject& ad, const AdRequest& request) override;
    void show(AdObject& ad) override;
    void hide(BannerView& banner) override;
    void destroy(AdObject& ad) override;
    void place(BannerView& banner) override;
    float widthInPixels(const BannerView& banner) const override;
    float heightInPixels(const BannerView& banner) const override;

    // Whether the load of an ad of `kind` now falling due fills. Called on the network's side,
    // under its lock; the ad itself is not touched there (it belongs to the frame loop).
    virtual bool decideFill(AdKind kind) = 0;
    // Each operation the game asked for, as a line such as "load interstitial UNIT" (recording).
    virtual void note(const std::string& /*line*/) {}

private:
    enum class Due { Init, Fill, Finish, CloseEarly };
    struct Timer {
        double at;
        std::uint64_t order;
        Due what;
        AdKind kind;
        std::weak_ptr<AdObject> ad;
        std::uint64_t generation;
        std::function<void(const InitializationStatus&)> initDone;
    };

    void schedule(double delay, Due what, AdObject* ad, std::function<void(const InitializationStatus&)> initDone = {});
    // Runs `fn(ad)` on the frame loop if the ad is still there and not loaded again since.
    void deliver(const std::weak_ptr<AdObject>& ad, std::uint64_t generation, std::function<void(AdObject&)> fn);
    void fill(const std::weak_ptr<AdObject>& ad, std::uint64_t generation, bool fills);
    void finish(const std::weak_ptr<AdObject>& ad, std::uint64_t generation, bool watched);

    FrameLoopExecutor& executor_;
    AdNetworkSettings settings_;
    mutable std::mutex mutex_;  // the clock and the timers
    double now_ = 0.0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Timer> timers_;
    std::shared_ptr<AdObject> showing_;
    double showingEndsAt_ = 0.0;
    std::vector<std::weak_ptr<BannerView>> banners_;
};

}  // namespace engine
