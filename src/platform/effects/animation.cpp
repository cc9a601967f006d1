/*
 * Play checks the key lists, records the object's scale, position and colours, and applies the
 * first key; each frame then adds the game time that passed and writes the sampled values onto the
 * object. Sampling indexes the channels by key number without looking at their sizes, so the check
 * has to come first and the lists must keep matching sizes while the clip plays.
 */
#include "platform/effects/animation.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

Vec3 mix(Vec3 a, Vec3 b, float u) { return a + (b - a) * u; }
float mix(float a, float b, float u) { return a + (b - a) * u; }
Color mix(Color a, Color b, float u) {
    return {mix(a.r, b.r, u), mix(a.g, b.g, u), mix(a.b, b.b, u), mix(a.a, b.a, u)};
}
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The value of a channel at time t over keys at `keyTimes` (same length, not decreasing).
template <typename T>
T valueAt(const std::vector<float>& keyTimes, const std::vector<T>& values, float t) {
    if (t <= keyTimes.front()) return values.front();
    // With times 0, 1, 3 and values 0, 10, 30, t = 2 stops at the third key: u = (2 - 1) / 2 =
    // 0.5, giving 20. The comparison is strict, so where two later keys share a time the value
    // jumps to the second of them.
    for (std::size_t i = 1; i < keyTimes.size(); ++i) {
        if (t < keyTimes[i]) {
            const float span = keyTimes[i] - keyTimes[i - 1];
            const float u = span > 0.f ? (t - keyTimes[i - 1]) / span : 1.f;
            return mix(values[i - 1], values[i], u);
        }
    }
    return values.back();
}

}  // namespace

bool Animation::keysAreConsistent(std::string& problem) const {
    if (times.empty()) {
        problem = "no keyframes";
        return false;
    }
    for (std::size_t i = 1; i < times.size(); ++i)
        if (times[i] < times[i - 1] || !std::isfinite(times[i])) {
            problem = "key times go backwards";
            return false;
        }
    // The loop starts at the second key, so the first needs its own test; a NaN there would pass
    // every comparison above.
    if (!std::isfinite(times.front())) {
        problem = "key times go backwards";
        return false;
    }
    const std::size_t n = times.size();
    const bool sizesMatch = (scales.empty() || scales.size() == n) && (positions.empty() || positions.size() == n) &&
                            (colors.empty() || colors.size() == n) && (alphas.empty() || alphas.size() == n);
    if (!sizesMatch) {
        problem = "a channel has not one value per key time";
        return false;
    }
    return true;
}

void Animation::play() {
    std::string problem;
    if (!keysAreConsistent(problem)) {
        logWarning(concat("animation \"", clip, "\" on \"", object().name(), "\" not played: ", problem));
        return;
    }
    // Must precede the first sample, which overwrites these values. Replaying a relative clip
    // midway builds on what it has reached: an object scaled to 1.5 by keys 1 and 2 then grows
    // from 1.5 to 3.
    captureStart();
    ++playCount_;
    time_ = 0.f;
    playing_ = true;
    sample(0.f);
    if (!loop && length() <= 0.f) playing_ = false;  // a single key is applied and done
}

void Animation::play(std::string_view name) {
    // This component is tried first, so it wins over another on the object with the same clip
    // name.
    if (clip == name) return play();
    for (auto* other : object().getComponents<Animation>())
        if (other->clip == name) return other->play();
    logWarning(concat("animation \"", name, "\" not found on \"", object().name(), "\""));
}

void Animation::stop() { playing_ = false; }

void Animation::onEnable() {
    if (playOnAwake) play();
}

void Animation::onFrame() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    const float len = length();
    if (loop) {
        // A clip of length 2 at time 5 is sampled at 1. Dividing by a zero length would give NaN,
        // so such a clip samples at 0.
        sample(len > 0.f ? std::fmod(time_, len) : 0.f);
        return;
    }
    if (time_ >= len) {
        time_ = len;
        playing_ = false;
    }
    sample(time_);
}

void Animation::captureStart() {
    SceneObject& o = object();
    startScale_ = o.localScale();
    // Reads the same property that sample writes, so a relative offset is added to a start in the
    // same coordinates.
    if (auto* rt = o.getComponent<RectTransform>())
        startPosition_ = Vec3(rt->anchoredPosition, 0.f);
    else
        startPosition_ = o.localPosition();
    if (auto* image = o.getComponent<Image>()) startImageColor_ = image->color;
    if (auto* text = o.getComponent<Text>()) startTextColor_ = text->color;
}

void Animation::sample(float t) {
    SceneObject& o = object();
    if (!scales.empty()) {
        const Vec3 s = valueAt(times, scales, t);
        o.setLocalScale(relative ? startScale_ * s : s);
    }
    if (!positions.empty()) {
        const Vec3 p = valueAt(times, positions, t) + (relative ? startPosition_ : Vec3(0.f));
        if (auto* rt = o.getComponent<RectTransform>())
            rt->setAnchoredPosition(Vec2(p));
        else
            o.setLocalPosition(p);
    }
    if (colors.empty() && alphas.empty()) return;
    // Both channels work from the captured start and not from the current target, so nothing
    // compounds over frames. The alpha channel replaces the alpha set by colors: a start of 0.5
    // and a relative key of 0.4 give 0.2, whatever alpha the colour key holds.
    auto apply = [&](Color& target, Color start) {
        if (!colors.empty()) {
            const Color c = valueAt(times, colors, t);
            target = relative ? multiply(start, c) : c;
        }
        if (!alphas.empty()) {
            const float a = valueAt(times, alphas, t);
            target.a = relative ? start.a * a : a;
        }
    };
    if (auto* image = o.getComponent<Image>()) apply(image->color, startImageColor_);
    if (auto* text = o.getComponent<Text>()) apply(text->color, startTextColor_);
}

}  // namespace engine
