// Every ease against its curve, written here again in the closed forms of the common easing
// tables (in double precision, with pow in place of the engine's products and halves), at both
// ends and at interior points on each side of the middle; and each at its number in the list.
#include "platform/tween/tween_ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using engine::TweenEase;
using Curve = std::function<double(double)>;

// Holds a reference curve for each ease as a function from double to double, and walks the one
// table of them twice. The first test compares the engine's float result with the curve at fixed
// points, within a small tolerance; the second asks for exact end values and for clamping outside
// 0 to 1. The power curves come from three small builders, and the rest are written in the table
// from the constants here and outBounce. A new ease needs a new row, because the table's length is
// checked against the engine's count at compile time.
constexpr double kPi = std::numbers::pi;
// Sets how far the back eases swing past their ends: easeInBack dips to about -0.1 near x = 0.42.
constexpr double c1 = 1.70158;
constexpr double c2 = c1 * 1.525;
// One more than c1, so that c3 - c1 is 1 and easeInBack ends at 1.
constexpr double c3 = c1 + 1;
// Multiplied by 10x in the elastic curves, so one swing takes 0.3 of the progress.
constexpr double c4 = 2 * kPi / 3;
// Multiplied by 20x in easeInOutElastic, so one swing takes 4.5 / 20 = 0.225 of the progress.
constexpr double c5 = 2 * kPi / 4.5;

// Four parabolas that meet at height 1. The first rises from 0 to 1 at x = 1/2.75; the others dip
// to 0.75, 0.9375 and 0.984375 at their middles and return to 1. For the second, 7.5625 *
// (0.5/2.75)^2 = 0.25, which on top of 0.75 gives 1 at both its ends.
double outBounce(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
    if (x < 2.5 / d1) return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
    return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}
Curve in(int n) {
    // The power is captured by value because the returned function outlives the parameter.
    return [n](double x) { return std::pow(x, n); };
}
Curve out(int n) {
    // The in curve turned about the centre: 1 - in(1 - x).
    return [n](double x) { return 1 - std::pow(1 - x, n); };
}
Curve inOut(int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5: for n = 3 and x = 0.5, 4 * 0.125 = 0.5, and
    // the other branch gives 1 - 1/2.
    return [n](double x) { return x < 0.5 ? std::pow(2, n - 1) * std::pow(x, n) : 1 - std::pow(-2 * x + 2, n) / 2; };
}

struct Case {
    TweenEase ease;
    // Written out by hand rather than taken from the enum, so that reordering the enum fails the
    // test.
    int number;
    const char* name;
    Curve curve;
};

const Case kCases[] = {
    {TweenEase::easeInQuad, 0, "easeInQuad", in(2)},
    {TweenEase::easeOutQuad, 1, "easeOutQuad", out(2)},
    {TweenEase::easeInOutQuad, 2, "easeInOutQuad", inOut(2)},
    {TweenEase::easeInCubic, 3, "easeInCubic", in(3)},
    {TweenEase::easeOutCubic, 4, "easeOutCubic", out(3)},
    {TweenEase::easeInOutCubic, 5, "easeInOutCubic", inOut(3)},
    {TweenEase::easeInQuart, 6, "easeInQuart", in(4)},
    {TweenEase::easeOutQuart, 7, "easeOutQuart", out(4)},
    {TweenEase::easeInOutQuart, 8, "easeInOutQuart", inOut(4)},
    {TweenEase::easeInQuint, 9, "easeInQuint", in(5)},
    {TweenEase::easeOutQuint, 10, "easeOutQuint", out(5)},
    {TweenEase::easeInOutQuint, 11, "easeInOutQuint", inOut(5)},
    {TweenEase::easeInSine, 12, "easeInSine", [](double x) { return 1 - std::cos(x * kPi / 2); }},
    {TweenEase::easeOutSine, 13, "easeOutSine", [](double x) { return std::sin(x * kPi / 2); }},
    {TweenEase::easeInOutSine, 14, "easeInOutSine", [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
    {TweenEase::easeInExpo, 15, "easeInExpo", [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
    {TweenEase::easeOutExpo, 16, "easeOutExpo", [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
    {TweenEase::easeInOutExpo, 17, "easeInOutExpo",
     [](double x) {
         // Without this the formula gives 2^-10 / 2, about 0.0005, at x = 0, which is well outside
         // the test's tolerance.
         if (x == 0 || x == 1) return x;
         return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
     }},
    {TweenEase::easeInCirc, 18, "easeInCirc", [](double x) { return 1 - std::sqrt(1 - std::pow(x, 2)); }},
    {TweenEase::easeOutCirc, 19, "easeOutCirc", [](double x) { return std::sqrt(1 - std::pow(x - 1, 2)); }},
    {TweenEase::easeInOutCirc, 20, "easeInOutCirc",
     [](double x) {
         return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {TweenEase::linear, 21, "linear", [](double x) { return x; }},
    {TweenEase::spring, 22, "spring",
     [](double x) {
         // Needs no special case at the ends: at 0 both the sine and x are 0, and at 1 the power
         // term is 0 and the last factor is 1.
         return (std::sin(x * kPi * (0.2 + 2.5 * x * x * x)) * std::pow(1 - x, 2.2) + x) * (1 + 1.2 * (1 - x));
     }},
    {TweenEase::easeInBounce, 23, "easeInBounce", [](double x) { return 1 - outBounce(1 - x); }},
    {TweenEase::easeOutBounce, 24, "easeOutBounce", outBounce},
    {TweenEase::easeInOutBounce, 25, "easeInOutBounce",
     [](double x) { return x < 0.5 ? (1 - outBounce(1 - 2 * x)) / 2 : (1 + outBounce(2 * x - 1)) / 2; }},
    {TweenEase::easeInBack, 26, "easeInBack", [](double x) { return c3 * x * x * x - c1 * x * x; }},
    {TweenEase::easeOutBack, 27, "easeOutBack",
     [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
    {TweenEase::easeInOutBack, 28, "easeInOutBack",
     [](double x) {
         // Both halves give 0.5 in the middle, because (c2 + 1) - c2 is 1 whatever c2 is.
         return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                        : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
     }},
    {TweenEase::easeInElastic, 29, "easeInElastic",
     [](double x) {
         // The bare formula is about 0.0005 off at x = 0, so the ends are given directly.
         if (x == 0 || x == 1) return x;
         return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
     }},
    {TweenEase::easeOutElastic, 30, "easeOutElastic",
     [](double x) {
         // Here it is x = 1 that the bare formula misses, by about 0.0005.
         if (x == 0 || x == 1) return x;
         return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
     }},
    {TweenEase::easeInOutElastic, 31, "easeInOutElastic",
     [](double x) {
         if (x == 0 || x == 1) return x;
         // At x = 0.5 the sine's argument is -1.125 * c5, a quarter turn back, so the sine is -1
         // and both halves give 0.5.
         return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
     }},
    // A swing of period 0.3 under 2^-10x that starts and ends at rest.
    {TweenEase::punch, 32, "punch",
     [](double x) { return x == 0 || x == 1 ? 0.0 : std::pow(2, -10 * x) * std::sin(x * 2 * kPi / 0.3); }},
};

TEST(TweenEase, EveryCurveMatchesItsFormula) {
    // Fails the build when an ease is added to the engine's count without a row in the table.
    static_assert(sizeof(kCases) / sizeof(kCases[0]) == engine::kTweenEaseCount);
    const double points[] = {0.0, 0.05, 0.1, 0.25, 0.3, 0.4, 0.45, 0.5, 0.55, 0.6, 0.7, 0.75, 0.9, 0.97, 1.0};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.ease), c.number);
        for (double x : points)
            EXPECT_NEAR(engine::evaluateEase(c.ease, static_cast<float>(x)), c.curve(x), 2e-5) << "at " << x;
    }
}

TEST(TweenEase, EndsAreExactAndProgressIsClamped) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A punch comes back to where it began, so it ends at 0 where the others end at 1.
        const float end = c.ease == TweenEase::punch ? 0.f : 1.f;
        EXPECT_EQ(engine::evaluateEase(c.ease, 0.f), 0.f);
        EXPECT_EQ(engine::evaluateEase(c.ease, 1.f), end);
        EXPECT_EQ(engine::evaluateEase(c.ease, -0.5f), 0.f);
        EXPECT_EQ(engine::evaluateEase(c.ease, 1.5f), end);
    }
}

}  // namespace
