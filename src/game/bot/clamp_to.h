#pragma once
// engine::clamp, inline: the look-ahead asks it millions of times a plan, and a call to the
// engine's own costs more than the comparisons. The same rule exactly: v below lo gives lo
// (even when lo > hi), v above hi gives hi, anything else (NaN too) v itself.

namespace Skyrig {

inline float clampTo(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace Skyrig
