#pragma once
// engine::clamp and engine::normalizeOrZero, inline: the look-ahead asks them millions of times
// a plan, and a call to the engine's own costs more than the work. The same rules and the same
// float operations exactly, so a plan flies the same either way.
#include "platform/core/math.h"

namespace Skyrig {

// v below lo gives lo (even when lo > hi), v above hi gives hi, anything else (NaN too) v.
inline float clampTo(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// v over its length, or zero when that is 1e-5 or less.
inline engine::Vec3 normalizedOrZero(engine::Vec3 v) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : engine::Vec3(0);
}

}  // namespace Skyrig
