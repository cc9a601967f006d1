#pragma once
// engine::clamp, engine::normalizeOrZero and glm's turn of a vector by a quaternion, inline:
// the look-ahead asks them millions of times a plan, and a call costs more than the work. The
// same rules and the same float operations exactly, so a plan flies the same either way.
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

// q * v as glm computes it, operation for operation. Always inlined: whether the compiler would
// inline glm's own varies with what else shares the file, and the flight model turns four
// vectors a step.
[[gnu::always_inline]] inline engine::Vec3 turned(const engine::Quat& q, engine::Vec3 v) {
    const engine::Vec3 quatVector(q.x, q.y, q.z);
    const engine::Vec3 uv(glm::cross(quatVector, v));
    const engine::Vec3 uuv(glm::cross(quatVector, uv));
    return v + ((uv * q.w) + uuv) * 2.f;
}

}  // namespace Skyrig
