// The 3D picture's scale chosen from the frames' times: played against small models of a
// device (a frame's time as a function of the scale it is drawn at), it holds the target rate
// where the picture is what costs, leaves the picture alone where it is not, comes back to full
// size when the load goes, skips stalls and never goes under its minimum.
#include "platform/render/resolution_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using engine::ResolutionScaler;

constexpr double kTarget = 1.0 / 60.0;

// A device: the time a frame takes at a scale, `t` seconds into the run.
using Device = std::function<double(float scale, double t)>;

struct FrameRun {
    std::vector<float> scales;  // the scale each frame was drawn at
    std::vector<double> times;  // and the time it took
    // The share of the frames from `from` (a fraction of the run) on that pass `test`.
    double shareFrom(double from, const std::function<bool(float, double)>& test) const {
        const auto first = static_cast<std::size_t>(from * static_cast<double>(scales.size()));
        std::size_t n = 0;
        for (std::size_t i = first; i < scales.size(); ++i) n += test(scales[i], times[i]) ? 1 : 0;
        return static_cast<double>(n) / static_cast<double>(scales.size() - first);
    }
};

constexpr float kMin = 0.5f;  // a window of one pixel to a point

FrameRun play(const Device& device, double seconds) {
    ResolutionScaler scaler(kMin, kTarget);
    FrameRun run;
    float scale = scaler.scale();
    for (double t = 0; t < seconds;) {
        const double took = device(scale, t);
        run.scales.push_back(scale);
        run.times.push_back(took);
        scale = scaler.frameTook(took);
        t += took;
    }
    return run;
}

// A frame's time: what does not depend on the picture, and the picture's fill at full size,
// which goes with its area.
Device fillBound(double fixed, double fillAtFull) {
    return [=](float s, double) { return fixed + fillAtFull * s * s; };
}

TEST(ResolutionScaler, HoldsTheRateWhereThePictureIsWhatCosts) {
    struct Case {
        const char* what;
        Device device;
        double seconds;
        float lowest, highest;  // where the scale settles (the run's last quarter)
    };
    const Case cases[] = {
        {"a light load keeps the whole picture", fillBound(0.006, 0.008), 30, 1.f, 1.f},
        // 27 ms at full size; at the target from a scale of about 0.75 down.
        {"a heavy fill settles where frames keep up", fillBound(0.006, 0.021), 60, 0.55f, 0.8f},
        {"a fill no scale can carry stops at the minimum", fillBound(0.02, 0.2), 30, kMin, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameRun run = play(c.device, c.seconds);
        EXPECT_EQ(run.shareFrom(0.75, [&](float s, double) { return s >= c.lowest && s <= c.highest; }), 1.0);
    }
    // Where it can, it holds the rate: nearly every late frame of the heavy fill at the target.
    const FrameRun heavy = play(fillBound(0.006, 0.021), 60);
    EXPECT_GT(heavy.shareFrom(0.5, [](float, double t) { return t <= kTarget * 1.2; }), 0.9);
}

TEST(ResolutionScaler, LeavesThePictureAloneWhereItIsNotWhatCosts) {
    // 30 ms a frame whatever the scale: a step down is tried, seen not to help, undone, and tried
    // again only now and then.
    const FrameRun run = play([](float, double) { return 0.03; }, 60);
    EXPECT_GT(run.shareFrom(0, [](float s, double) { return s == 1.f; }), 0.9);
    EXPECT_EQ(run.scales.back(), 1.f);
}

TEST(ResolutionScaler, ComesBackToTheWholePictureWhenTheLoadGoes) {
    const Device heavyThenLight = [](float s, double t) { return t < 10 ? 0.006 + 0.021 * s * s : 0.008; };
    const FrameRun run = play(heavyThenLight, 40);
    EXPECT_LT(*std::min_element(run.scales.begin(), run.scales.end()), 0.9f) << "it went down under the load";
    EXPECT_EQ(run.scales.back(), 1.f);
}

TEST(ResolutionScaler, StallsAreLeftOut) {
    // A light load, and every ten seconds a dozen frames of 0.3 s in a row (the next scene
    // loading): no reason for a smaller picture (their mean would have been one).
    const Device loading = [](float, double t) { return std::fmod(t, 10.0) < 3.6 && t > 1 ? 0.3 : kTarget; };
    const FrameRun run = play(loading, 40);
    EXPECT_EQ(run.shareFrom(0, [](float s, double) { return s == 1.f; }), 1.0);
}

TEST(ResolutionScaler, NeverUnderHalfAPixelToAPoint) {
    struct Case {
        float pixelsPerPoint, minScale;
    };
    for (const Case c : {Case{1, 0.5f}, Case{2, 0.25f}, Case{3, 1.f / 6}, Case{0.5f, 1}, Case{100, ResolutionScaler::kLowestScale},
                         Case{0, 1}}) {
        EXPECT_FLOAT_EQ(ResolutionScaler::minScaleFor(c.pixelsPerPoint), c.minScale) << c.pixelsPerPoint;
    }
    // A window that became denser lowers the floor; one that became sparser lifts the scale to it.
    ResolutionScaler scaler(0.25f, kTarget);
    for (int i = 0; i < 600; ++i) scaler.frameTook(0.02 + 0.2 * scaler.scale() * scaler.scale());
    EXPECT_FLOAT_EQ(scaler.scale(), 0.25f);
    scaler.setMinScale(0.5f);
    EXPECT_FLOAT_EQ(scaler.scale(), 0.5f);
}

TEST(ResolutionScaler, DoesNotSwingBetweenTwoScales) {
    // At the target only under about 0.86: the scale must not keep stepping over the line.
    const FrameRun run = play(fillBound(0.006, 0.0145), 120);
    int changes = 0;
    for (std::size_t i = run.scales.size() / 2; i + 1 < run.scales.size(); ++i)
        changes += run.scales[i + 1] != run.scales[i] ? 1 : 0;
    EXPECT_LE(changes, 8) << "changes in the last minute";
    EXPECT_GT(run.shareFrom(0.5, [](float, double t) { return t <= kTarget * 1.2; }), 0.9);
}

}  // namespace
