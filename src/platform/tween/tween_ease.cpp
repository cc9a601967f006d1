// The curves in the usual closed forms: the power curves mirrored for "out" and joined at
// t = 0.5 for "in-out"; back with the common overshoot 1.70158 (times 1.525 in-out); elastic
// with period 0.3 (0.45 in-out) at amplitude 1; bounce as four parabolas of 7.5625 t^2 over
// the segments of 2.75; expo pinned to exactly 0 and 1 at its ends, where 2^-10 would miss.
#include "platform/tween/tween_ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float power(float t, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float powerIn(float t, int n) { return power(t, n); }
float powerOut(float t, int n) { return 1.f - power(1.f - t, n); }
float powerInOut(float t, int n) {
    return t < 0.5f ? 0.5f * power(2.f * t, n) : 1.f - 0.5f * power(2.f - 2.f * t, n);
}

float bounceOut(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float bounceIn(float t) { return 1.f - bounceOut(1.f - t); }

float elasticIn(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float shift = period / 4.f;
    const float u = t - 1.f;
    return -std::exp2(10.f * u) * std::sin((u - shift) * 2.f * kPi / period);
}
float elasticOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float shift = period / 4.f;
    return std::exp2(-10.f * t) * std::sin((t - shift) * 2.f * kPi / period) + 1.f;
}
}  // namespace

float evaluateEase(TweenEase ease, float t) {
    t = std::isnan(t) ? 0.f : std::clamp(t, 0.f, 1.f);
    // The ends exactly, whatever the float forms below round to there.
    if (t == 0.f) return 0.f;
    if (t == 1.f) return ease == TweenEase::punch ? 0.f : 1.f;
    switch (ease) {
        case TweenEase::easeInQuad: return powerIn(t, 2);
        case TweenEase::easeOutQuad: return powerOut(t, 2);
        case TweenEase::easeInOutQuad: return powerInOut(t, 2);
        case TweenEase::easeInCubic: return powerIn(t, 3);
        case TweenEase::easeOutCubic: return powerOut(t, 3);
        case TweenEase::easeInOutCubic: return powerInOut(t, 3);
        case TweenEase::easeInQuart: return powerIn(t, 4);
        case TweenEase::easeOutQuart: return powerOut(t, 4);
        case TweenEase::easeInOutQuart: return powerInOut(t, 4);
        case TweenEase::easeInQuint: return powerIn(t, 5);
        case TweenEase::easeOutQuint: return powerOut(t, 5);
        case TweenEase::easeInOutQuint: return powerInOut(t, 5);
        case TweenEase::easeInSine: return 1.f - std::cos(t * kPi / 2.f);
        case TweenEase::easeOutSine: return std::sin(t * kPi / 2.f);
        case TweenEase::easeInOutSine: return 0.5f * (1.f - std::cos(kPi * t));
        case TweenEase::easeInExpo: return t <= 0.f ? 0.f : std::exp2(10.f * (t - 1.f));
        case TweenEase::easeOutExpo: return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case TweenEase::easeInOutExpo:
            if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
            return t < 0.5f ? 0.5f * std::exp2(20.f * t - 10.f) : 1.f - 0.5f * std::exp2(10.f - 20.f * t);
        case TweenEase::easeInCirc: return 1.f - std::sqrt(1.f - t * t);
        case TweenEase::easeOutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case TweenEase::easeInOutCirc:
            return t < 0.5f ? 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t))
                            : 0.5f * (1.f + std::sqrt(1.f - (2.f - 2.f * t) * (2.f - 2.f * t)));
        case TweenEase::linear: return t;
        case TweenEase::spring:
            // A sine whose frequency rises as it goes, damped by (1 - t)^2.2, over the line, and
            // stretched by up to 2.2 at the start: a quick overshoot that settles on 1.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) *
                   (1.f + 1.2f * (1.f - t));
        case TweenEase::easeInBounce: return bounceIn(t);
        case TweenEase::easeOutBounce: return bounceOut(t);
        case TweenEase::easeInOutBounce:
            return t < 0.5f ? 0.5f * bounceIn(2.f * t) : 0.5f * bounceOut(2.f * t - 1.f) + 0.5f;
        case TweenEase::easeInBack: return t * t * ((kBack + 1.f) * t - kBack);
        case TweenEase::easeOutBack: {
            const float u = t - 1.f;
            return u * u * ((kBack + 1.f) * u + kBack) + 1.f;
        }
        case TweenEase::easeInOutBack: {
            const float s = kBack * 1.525f;
            float u = 2.f * t;
            if (u < 1.f) return 0.5f * u * u * ((s + 1.f) * u - s);
            u -= 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        case TweenEase::easeInElastic: return elasticIn(t, 0.3f);
        case TweenEase::easeOutElastic: return elasticOut(t, 0.3f);
        case TweenEase::easeInOutElastic:
            return t < 0.5f ? 0.5f * elasticIn(2.f * t, 0.45f) : 0.5f * elasticOut(2.f * t - 1.f, 0.45f) + 0.5f;
        case TweenEase::punch:
            // A sine of period 0.3 decaying as 2^-10t: it swings past the full amount early and
            // comes back to the start, exactly at both ends.
            if (t <= 0.f || t >= 1.f) return 0.f;
            return std::exp2(-10.f * t) * std::sin(t * 2.f * kPi / 0.3f);
    }
    return t;
}

}  // namespace engine
