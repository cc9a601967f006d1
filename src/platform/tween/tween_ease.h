#pragma once
// The easing curves of the tween engine: each maps the progress t of a tween (0..1) to the
// fraction of the way from its start value to its end value. All of them give 0 at t = 0 and
// 1 at t = 1, except `punch`, which shakes about the start and dies back to it (0 at both
// ends). Back, elastic and spring overshoot 0..1 on the way. The numbers are stored in scene
// files, so they never change.
#include <cstdint>

namespace engine {

enum class TweenEase : std::int32_t {
    easeInQuad = 0,
    easeOutQuad = 1,
    easeInOutQuad = 2,
    easeInCubic = 3,
    easeOutCubic = 4,
    easeInOutCubic = 5,
    easeInQuart = 6,
    easeOutQuart = 7,
    easeInOutQuart = 8,
    easeInQuint = 9,
    easeOutQuint = 10,
    easeInOutQuint = 11,
    easeInSine = 12,
    easeOutSine = 13,
    easeInOutSine = 14,
    easeInExpo = 15,
    easeOutExpo = 16,
    easeInOutExpo = 17,
    easeInCirc = 18,
    easeOutCirc = 19,
    easeInOutCirc = 20,
    linear = 21,
    spring = 22,
    easeInBounce = 23,
    easeOutBounce = 24,
    easeInOutBounce = 25,
    easeInBack = 26,
    easeOutBack = 27,
    easeInOutBack = 28,
    easeInElastic = 29,
    easeOutElastic = 30,
    easeInOutElastic = 31,
    punch = 32,
};

inline constexpr int kTweenEaseCount = 33;

// The curve at progress t, clamped to 0..1 first. An ease number outside the list is linear.
float evaluateEase(TweenEase ease, float t);

}  // namespace engine
