#pragma once
// glm's turn of a vector by a quaternion, always inline: the look-ahead asks it millions of
// times a plan, and a call costs more than the work. The same float operations exactly, so a
// plan flies the same either way.
#include "platform/core/math.h"

namespace Skyrig {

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
