/*
 * Imitates an ad network with a clock that moves only in advance(). Loads and shows put timers in
 * timers_; advance() takes out those that are due and turns them into fill() or finish(), which
 * post the result to the frame loop through deliver(). Each ad carries a generation, raised by
 * every accepted load, and a result from an older generation is discarded. mutex_ guards the clock
 * and the timers, and is released before callbacks run.
 */
#include "platform/services/simulated_ad_network.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/screen.h"

namespace engine {

SimulatedAdNetwork::SimulatedAdNetwork(FrameLoopExecutor& executor, const AdNetworkSettings& settings)
    : executor_(executor), settings_(settings) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::setiOSAppPauseOnBackground(bool pause) {
    note(std::string("pause on background ") + (pause ? "on" : "off"));
}

void SimulatedAdNetwork::setRequestConfiguration(const RequestConfiguration& configuration) {
    // Indexed by the setting's numeric value, so the names must stay in the order of that enum.
    const char* names[] = {"unspecified", "true", "false"};
    note(std::string("request configuration child-directed ") +
         names[static_cast<int>(configuration.tagForChildDirectedTreatment)]);
}

void SimulatedAdNetwork::initialize(std::function<void(const InitializationStatus&)> done) {
    note("initialize");
    // Even with a delay of zero, done waits for the next advance().
    schedule(settings_.initSeconds, Due::Init, nullptr, std::move(done));
}

void SimulatedAdNetwork::runOnFrameLoop(std::function<void()> action) { executor_.post(std::move(action)); }

std::shared_ptr<BannerView> SimulatedAdNetwork::createBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    note(concat("create banner ", adUnitId, " ", size.width, "x", size.height, " ", adPositionName(position)));
    auto banner = std::make_shared<BannerView>(*this, adUnitId, size, position);
    // The network holds banners weakly and the caller owns them; dropping expired entries here
    // keeps the list from growing with each banner made.
    std::erase_if(banners_, [](const auto& b) { return b.expired(); });
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::createInterstitial(const std::string& adUnitId) {
    note("create interstitial " + adUnitId);
    return std::make_shared<InterstitialAd>(*this, adUnitId);
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::createRewarded(const std::string& adUnitId) {
    note("create rewarded " + adUnitId);
    return std::make_shared<RewardedAd>(*this, adUnitId);
}

// ---------------------------------------------------------------- the ad objects' operations

void SimulatedAdNetwork::load(AdObject& ad, const AdRequest& /*request*/) {
    note(concat("load ", adKindName(ad.kind()), " ", ad.adUnitId()));
    if (ad.state_ == AdState::Destroyed) return;
    // Raised before schedule() copies it into the timer, which makes any earlier load stale. With
    // a fill delay of 2, loads at 0 and 1 give timers at 2 and 3: the first is discarded for its
    // old generation and only the second fills the ad.
    ++ad.generation_;
    ad.state_ = AdState::Loading;
    schedule(settings_.fillDelay, Due::Fill, &ad);
}

void SimulatedAdNetwork::show(AdObject& ad) {
    note(concat("show ", adKindName(ad.kind()), " ", ad.adUnitId()));
    if (ad.kind() == AdKind::Banner) {
        if (ad.state_ != AdState::Destroyed) static_cast<BannerView&>(ad).visible_ = true;
        return;
    }
    // One full-screen ad at a time, and each needs a load of its own. A refusal is logged for both
    // kinds, but only a rewarded ad has a handler here to hear of it.
    if (ad.state_ != AdState::Loaded || showing()) {
        const AdError error{ad.state_ != AdState::Loaded ? "The ad is not loaded" : "Another ad is on screen"};
        logWarning(concat("ad network: ", adKindName(ad.kind()), " not shown: ", error.message));
        if (ad.kind() == AdKind::Rewarded)
            deliver(ad.weak_from_this(), ad.generation_, [error](AdObject& a) {
                if (auto& h = static_cast<RewardedAd&>(a).OnAdFailedToShow) h(error);
            });
        return;
    }
    ad.state_ = AdState::Showing;
    // An owning reference, so the ad survives on screen even if the game lets go of it.
    showing_ = ad.shared_from_this();
    const double length = ad.kind() == AdKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    {
        // Locked in a block of its own because schedule() below takes the same mutex.
        std::lock_guard lock(mutex_);
        showingEndsAt_ = now_ + length;
    }
    deliver(ad.weak_from_this(), ad.generation_, [](AdObject& a) {
        if (a.OnAdOpening) a.OnAdOpening();
    });
    if (settings_.closeEarly)
        schedule(std::min(settings_.closeEarlyAfter, length), Due::CloseEarly, &ad);
    else
        schedule(length, Due::Finish, &ad);
}

void SimulatedAdNetwork::hide(BannerView& banner) {
    note("hide banner " + banner.adUnitId());
    banner.visible_ = false;
}

void SimulatedAdNetwork::destroy(AdObject& ad) {
    note(concat("destroy ", adKindName(ad.kind()), " ", ad.adUnitId()));
    // Final: load() ignores a destroyed ad, and actions already posted for it are skipped in
    // deliver().
    ad.state_ = AdState::Destroyed;
    if (ad.kind() == AdKind::Banner) static_cast<BannerView&>(ad).visible_ = false;
}

void SimulatedAdNetwork::place(BannerView& banner) {
    if (banner.placedAtPoint())
        note(concat("place banner ", banner.adUnitId(), " at ", banner.x(), ",", banner.y()));
    else
        note(concat("place banner ", banner.adUnitId(), " ", adPositionName(banner.position())));
}

// Density-independent units to pixels at the screen's density (160 dpi: one unit a pixel).
float SimulatedAdNetwork::widthInPixels(const BannerView& banner) const {
    // A banner has no size on screen until its load has been filled.
    if (banner.state() != AdState::Loaded && banner.state() != AdState::Showing) return 0.f;
    if (banner.size().width == AdSize::kFullWidth) return static_cast<float>(Screen::width());
    // For example, 320 units at 240 dpi are 480 pixels.
    return std::floor(banner.size().width * Screen::dpi() / 160.f);
}

float SimulatedAdNetwork::heightInPixels(const BannerView& banner) const {
    if (banner.state() != AdState::Loaded && banner.state() != AdState::Showing) return 0.f;
    int units = banner.size().height;
    if (banner.size().width == AdSize::kFullWidth && units == 0) {
        // The full-width banner's height follows the screen's height in units.
        const float heightUnits = Screen::height() * 160.f / Screen::dpi();
        // A screen 1280 pixels high at 320 dpi is 640 units, so the banner is 50 units high, which
        // the last line turns into 100 pixels.
        units = heightUnits <= 400.f ? 32 : heightUnits <= 720.f ? 50 : 90;
    }
    return std::floor(units * Screen::dpi() / 160.f);
}

// ---------------------------------------------------------------- the network's side

void SimulatedAdNetwork::closeShowing() {
    auto ad = showing();
    if (!ad) return;
    double left = secondsLeft();
    // Closing with time left counts as not watched. The timer set by show() stays queued, but
    // finds the ad no longer showing, or of a newer generation, and does nothing.
    finish(ad, ad->generation_, left <= 0.0);
}

std::vector<std::shared_ptr<BannerView>> SimulatedAdNetwork::banners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (const auto& b : banners_)
        if (auto banner = b.lock(); banner && banner->state() != AdState::Destroyed) out.push_back(banner);
    return out;
}

double SimulatedAdNetwork::secondsLeft() const {
    if (!showing()) return 0.0;
    std::lock_guard lock(mutex_);
    return std::max(0.0, showingEndsAt_ - now_);
}

double SimulatedAdNetwork::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void SimulatedAdNetwork::schedule(double delay, Due what, AdObject* ad,
                                  std::function<void(const InitializationStatus&)> initDone) {
    std::lock_guard lock(mutex_);
    // The kind is copied so that advance() can decide a fill without the ad; the Init timer has no
    // ad and its Banner is only a filler. A negative delay counts as zero.
    Timer t{now_ + std::max(0.0, delay), nextOrder_++, what, ad ? ad->kind() : AdKind::Banner, {}, 0, std::move(initDone)};
    if (ad) {
        // Held weakly, so a waiting timer does not keep alive an ad the game has dropped.
        t.ad = ad->weak_from_this();
        t.generation = ad->generation_;
    }
    timers_.push_back(std::move(t));
}

void SimulatedAdNetwork::advance(double seconds) {
    std::vector<Timer> due;
    std::vector<bool> fills;
    {
        std::lock_guard lock(mutex_);
        now_ += std::max(0.0, seconds);
        // Timers still in the future move to the front and stay; the rest are taken out. A timer
        // exactly at now_ is due, so advance(0) fires those with no delay.
        auto split = std::stable_partition(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.at > now_; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(timers_.end()));
        timers_.erase(split, timers_.end());
        // Timers fire by time, and by order of scheduling when times are equal, whatever the size
        // of the step.
        std::sort(due.begin(), due.end(),
                  [](const Timer& a, const Timer& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
        // One entry per due timer, so that fills[i] belongs to due[i]. Decided in firing order, so
        // failures asked for in advance hit the earliest loads; decideFill() is not called for
        // other timers.
        for (const auto& t : due) fills.push_back(t.what == Due::Fill && decideFill(t.kind));
    }
    // Runs unlocked, because an initDone that loads an ad comes back into schedule(). Its timer
    // counts from the new now_ and waits for a later advance(), even if its delay is shorter than
    // this step.
    for (std::size_t i = 0; i < due.size(); ++i) {
        Timer& t = due[i];
        switch (t.what) {
        case Due::Init:
            // On the network's side, as it happens: the caller hands its work to the frame loop.
            if (t.initDone) t.initDone(InitializationStatus{{{"local", "ready"}}});
            break;
        case Due::Fill: fill(t.ad, t.generation, fills[i]); break;
        case Due::Finish: finish(t.ad, t.generation, true); break;
        case Due::CloseEarly: finish(t.ad, t.generation, false); break;
        }
    }
}

void SimulatedAdNetwork::deliver(const std::weak_ptr<AdObject>& ad, std::uint64_t generation,
                                 std::function<void(AdObject&)> fn) {
    // The ad is checked when the action runs, not when it is posted, as the game may destroy or
    // reload it in between. The locked pointer keeps it alive through fn.
    executor_.post([ad, generation, fn = std::move(fn)] {
        auto a = ad.lock();
        if (!a || a->state_ == AdState::Destroyed || a->generation_ != generation) return;
        fn(*a);
    });
}

void SimulatedAdNetwork::fill(const std::weak_ptr<AdObject>& ad, std::uint64_t generation, bool fills) {
    if (fills) {
        deliver(ad, generation, [](AdObject& a) {
            // The state changes on the frame loop together with the event, so the game never sees
            // a loaded ad before its event is due.
            a.state_ = AdState::Loaded;
            if (a.kind() == AdKind::Banner) static_cast<BannerView&>(a).visible_ = true;  // shows by itself
            if (a.OnAdLoaded) a.OnAdLoaded();
        });
    } else {
        deliver(ad, generation, [message = settings_.noFillMessage](AdObject& a) {
            // Set before the handler, which may call load() again; set afterwards, it would
            // overwrite the new Loading state.
            a.state_ = AdState::Idle;
            logWarning(concat("ad network: ", adKindName(a.kind()), " ", a.adUnitId(), " failed to load: ", message));
            if (a.OnAdFailedToLoad) a.OnAdFailedToLoad(AdError{message});
        });
    }
}

void SimulatedAdNetwork::finish(const std::weak_ptr<AdObject>& ad, std::uint64_t generation, bool watched) {
    // Lets only the first close through: after closeShowing(), the show's own timer gets false
    // here. Clearing showing_ before the handlers lets OnAdClosed show another ad. The lambda uses
    // this, so the network must still exist when the action runs.
    auto closing = [this](AdObject& a) {
        if (a.state_ != AdState::Showing) return false;
        a.state_ = AdState::Used;
        if (showing_.get() == &a) showing_.reset();  // the action's own reference keeps `a` alive
        return true;
    };
    if (watched) {
        deliver(ad, generation, [closing, reward = settings_.reward](AdObject& a) {
            if (!closing(a)) return;
            // The reward comes before the closed event, so a game that reacts to the close already
            // knows of it.
            if (a.kind() == AdKind::Rewarded)
                if (auto& h = static_cast<RewardedAd&>(a).OnUserEarnedReward) h(reward);
            if (a.OnAdClosed) a.OnAdClosed();
        });
    } else {
        deliver(ad, generation, [closing](AdObject& a) {
            if (!closing(a)) return;
            if (a.OnAdClosed) a.OnAdClosed();
        });
    }
}

}  // namespace engine
