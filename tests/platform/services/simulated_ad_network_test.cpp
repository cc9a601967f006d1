// The simulated ad network behind the local and recording backends: loads fill after the
// delay or fail with a message, shown ads open, play and close (paying when watched), and
// every event waits in the frame loop's inbox until the frame loop drains it.
#include "platform/services/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/local_ad_network.h"
#include "platform/services/recording_ad_network.h"

namespace {
using engine::AdState;

// Drives a RecordingAdNetwork by hand: advance() moves its simulated clock, which decides what
// happens, and runPending() on the inbox then delivers it. Events is the witness, hooking itself
// into an ad's callbacks and appending one string per callback, so that a test can compare both
// what arrived and in which order. The tests therefore repeat one cycle of create, watch, load,
// advance and drain. The callbacks capture the address of their Events, so it must stay in place
// for as long as the ad can still call back.
struct Events {
    std::vector<std::string> seen;
    void watch(engine::AdObject& ad) {
        ad.OnAdLoaded = [this] { seen.push_back("loaded"); };
        ad.OnAdFailedToLoad = [this](const engine::AdError& e) { seen.push_back("failed: " + e.message); };
        ad.OnAdOpening = [this] { seen.push_back("opening"); };
        ad.OnAdClosed = [this] { seen.push_back("closed"); };
    }
    void watch(engine::RewardedAd& ad) {
        // The cast picks the AdObject overload; without it this call would choose the RewardedAd
        // one again and recurse without end.
        watch(static_cast<engine::AdObject&>(ad));
        ad.OnUserEarnedReward = [this](const engine::AdReward& r) { seen.push_back("reward " + r.type); };
        ad.OnAdFailedToShow = [this](const engine::AdError&) { seen.push_back("failed to show"); };
    }
};

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // Declared before the network, which is built on it, and so destroyed after it.
    engine::FrameLoopExecutor inbox;
    engine::RecordingAdNetwork net{inbox};
    Events events;
};

TEST_F(SimulatedAdNetworkTest, ALoadFillsAfterTheDelayAndIsSeenOnlyWhenTheInboxIsDrained) {
    auto ad = net.createInterstitial("unit");
    events.watch(*ad);
    ad->LoadAd({});
    // Just short of the 1.5 second delay, so not even the inbox has heard of the load; the next
    // 0.1 reaches it.
    net.advance(1.4);
    EXPECT_EQ(inbox.pendingCount(), 0u);
    net.advance(0.1);
    EXPECT_EQ(ad->state(), AdState::Loading);  // decided, not yet delivered
    EXPECT_TRUE(events.seen.empty());
    inbox.runPending();
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(events.seen, std::vector<std::string>{"loaded"});
}

TEST_F(SimulatedAdNetworkTest, AFailedLoadSaysWhyAndLeavesTheAdUnloaded) {
    auto ad = net.createRewarded("unit");
    events.watch(*ad);
    net.failNextLoads(1);
    ad->LoadAd({});
    net.advance(1.5);
    inbox.runPending();
    EXPECT_EQ(events.seen, std::vector<std::string>{"failed: No fill"});
    EXPECT_EQ(ad->state(), AdState::Idle);
    // Showing an ad that holds no fill is reported through a callback, which the next drain
    // brings.
    ad->Show();
    inbox.runPending();
    EXPECT_EQ(events.seen.back(), "failed to show");
}

TEST_F(SimulatedAdNetworkTest, ALaterLoadTakesThePlaceOfOneStillPending) {
    auto ad = net.createInterstitial("unit");
    events.watch(*ad);
    ad->LoadAd({});
    net.advance(1.0);
    ad->LoadAd({});
    // The clock is now at 1.6, past the first load's 1.5, but the second load is only 0.6 old. The
    // next step takes it to 1.6, and a single "loaded" shows that the first one never counted.
    net.advance(0.6);  // the first load's time: dropped
    inbox.runPending();
    EXPECT_TRUE(events.seen.empty());
    net.advance(1.0);
    inbox.runPending();
    EXPECT_EQ(events.seen, std::vector<std::string>{"loaded"});
}

TEST_F(SimulatedAdNetworkTest, AShownRewardedAdOpensPaysWhenWatchedAndCloses) {
    struct Case {
        const char* name;
        double after;      // seconds of play
        bool closeButton;  // then the close button
        std::vector<std::string> want;
    };
    // Watching for 15 seconds earns the reward and closes the ad without the button; 3 seconds and
    // the button closes it unpaid. The last case presses the button after the full 15 seconds and
    // must still see one reward and one close.
    const Case cases[] = {
        {"watched to the end", 15.0, false, {"loaded", "opening", "reward coins", "closed"}},
        {"closed early", 3.0, true, {"loaded", "opening", "closed"}},
        {"closed after the end", 15.0, true, {"loaded", "opening", "reward coins", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, and declared before the ad so that it is destroyed after it.
        Events seen;
        auto ad = net.createRewarded("unit");
        seen.watch(*ad);
        ad->LoadAd({});
        net.advance(1.5);
        inbox.runPending();
        ad->Show();
        EXPECT_EQ(net.showing(), ad);
        net.advance(c.after);
        if (c.closeButton) net.closeShowing();
        inbox.runPending();
        EXPECT_EQ(seen.seen, c.want);
        EXPECT_EQ(ad->state(), AdState::Used);
        EXPECT_EQ(net.showing(), nullptr);
        inbox.runPending();  // nothing more: one close per show
        EXPECT_EQ(seen.seen.size(), c.want.size());
    }
}

TEST_F(SimulatedAdNetworkTest, AnAdOnScreenOutlivesTheGameDroppingItAndADestroyedAdHearsNothing) {
    auto shown = net.createInterstitial("unit");
    shown->LoadAd({});
    net.advance(1.5);
    inbox.runPending();
    shown->Show();
    // Watches the ad's lifetime without prolonging it. Once the test drops its own pointer, only
    // the showing keeps the ad alive, and that hold must end after the close is delivered.
    std::weak_ptr<engine::InterstitialAd> weak = shown;
    shown.reset();
    EXPECT_FALSE(weak.expired());
    net.advance(5.0);
    inbox.runPending();
    EXPECT_TRUE(weak.expired());

    auto destroyed = net.createInterstitial("unit");
    events.watch(*destroyed);
    destroyed->LoadAd({});
    // Destroyed while its load is pending, so the fill that falls due at 1.5 seconds must reach no
    // callback.
    destroyed->Destroy();
    net.advance(1.5);
    inbox.runPending();
    EXPECT_TRUE(events.seen.empty());
}

// The local network's clock is the frame's unscaled time: a paused game still gets its ads.
TEST(LocalAdNetworkTest, FillsAtItsRateOnTheFramesUnscaledClock) {
    struct Case {
        double rate;
        int wantLoaded;
    };
    // Rates of 0 and 1 leave nothing to chance, so the count is exactly none or all 20.
    for (const Case& c : {Case{0.0, 0}, Case{1.0, 20}}) {
        SCOPED_TRACE(c.rate);
        engine::Engine eng;
        engine::AdNetworkSettings settings;
        settings.fillRate = c.rate;
        engine::LocalAdNetwork net(eng.executor(), settings, 1);
        eng.addSubsystem(net);
        // Scaled time stands still from here, so the fills can come only from the unscaled clock.
        eng.time().timeScale = 0.f;
        std::vector<std::shared_ptr<engine::InterstitialAd>> ads;
        for (int i = 0; i < 20; ++i) {
            ads.push_back(net.createInterstitial("unit"));
            ads.back()->LoadAd({});
        }
        // 100 frames of 1/60 s are about 1.67 seconds.
        for (int f = 0; f < 100; ++f) eng.runFrame(1.f / 60.f);
        int loaded = 0;
        for (auto& ad : ads) loaded += ad->IsLoaded() ? 1 : 0;
        EXPECT_EQ(loaded, c.wantLoaded);
        // The network is destroyed before the engine, so it has to be taken off the engine first.
        eng.removeSubsystem(net);
    }
}

}  // namespace
