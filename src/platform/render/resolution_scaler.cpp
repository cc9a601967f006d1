/*
 * Collects frame times and, once enough have built up, compares their median with the target to
 * choose at most one scale change. A step down is on trial until the next judgement, which keeps
 * it or goes back to the earlier scale. Every change empties the samples, so times from before it
 * never weigh in the next median.
 */
#include "platform/render/resolution_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kSlow = 1.2;     // a median this much over the target is slow
constexpr double kAtTarget = 1.08;
constexpr double kHelped = 0.98;  // a step down must bring the median under this share of before
constexpr float kLargestStepDown = 0.7f;
constexpr float kSmallestStepDown = 0.9f;
constexpr float kStepUp = 1.12f;
constexpr std::size_t kFewestFrames = 8;
constexpr std::size_t kMostFrames = 60;  // the median of the latest second or so
}  // namespace

float ResolutionScaler::minScaleFor(float pixelsPerPoint) {
    return pixelsPerPoint > 0.f ? std::clamp(kMinPixelsPerPoint / pixelsPerPoint, kLowestScale, 1.f) : 1.f;
}

ResolutionScaler::ResolutionScaler(float minScale, double targetSeconds)
    : target_(targetSeconds), minScale_(std::clamp(minScale, kLowestScale, 1.f)) {}

void ResolutionScaler::setMinScale(float minScale) {
    minScale_ = std::clamp(minScale, kLowestScale, 1.f);
    if (scale_ < minScale_) change(minScale_, false);
}

float ResolutionScaler::frameTook(double seconds) {
    // Written this way round, the test turns away NaN as well as zero and negative times.
    if (!(seconds > 0)) return scale_;
    times_.push_back(seconds);
    if (times_.size() > kMostFrames) times_.erase(times_.begin());
    judged_ += seconds;
    holdLowering_ = std::max(0.0, holdLowering_ - seconds);
    if (judged_ < kJudgeSeconds || times_.size() < kFewestFrames) return scale_;
    const double m = median();
    const double spell = judged_;
    judged_ = 0;

    if (trying_) {
        trying_ = false;
        // With 25 ms before the step, the new median must be 24.5 ms or less to keep it.
        if (m > medianBefore_ * kHelped) {
            change(triedFrom_, false);
            holdLowering_ = kNoHelpHoldSeconds;
            return scale_;
        }
    }
    if (m > target_ * kSlow) {
        atTarget_ = 0;
        if (scale_ > minScale_ && holdLowering_ <= 0) {
            if (lastWasRaise_) raiseWait_ = std::min(raiseWait_ * 2, kLongestRaiseWaitSeconds);
            trying_ = true;
            triedFrom_ = scale_;
            medianBefore_ = m;
            // The square root turns a ratio of areas into one of sides: 25 ms against 16.7 gives
            // 0.82; 40 ms gives 0.65, held to 0.7.
            const auto step = static_cast<float>(std::sqrt(target_ / m));
            change(std::max(minScale_, scale_ * std::clamp(step, kLargestStepDown, kSmallestStepDown)), false);
        }
        return scale_;
    }
    if (m <= target_ * kAtTarget) {
        atTarget_ += spell;
        if (scale_ < 1.f && atTarget_ >= raiseWait_) change(std::min(1.f, scale_ * kStepUp), true);
    } else {
        // Between 1.08 and 1.2 times the target the scale rests, and the run towards a raise
        // starts over.
        atTarget_ = 0;
    }
    return scale_;
}

void ResolutionScaler::change(float to, bool raised) {
    scale_ = to;
    lastWasRaise_ = raised;
    times_.clear();
    judged_ = 0;
    atTarget_ = 0;
}

double ResolutionScaler::median() const {
    // Reorders a copy, because frameTook drops the oldest time from the front of times_.
    std::vector<double> sorted = times_;
    auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

}  // namespace engine
