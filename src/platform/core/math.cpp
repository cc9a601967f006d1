/*
 * Rotations and vector steps that take and answer degrees, turning to radians only around the
 * trigonometric calls. Near-zero lengths are caught before a division, and cosines are limited
 * before acos, since rounding just past 1 would give NaN. The rotation functions build on each
 * other: euler on angleAxis, rotateTowards on angle and slerpUnclamped.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Quat identityRotation() { return Quat(1, 0, 0, 0); }

Quat angleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return identityRotation();
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float flen = glm::length(forward);
    if (flen < 1e-12f) return identityRotation();
    Vec3 z = forward / flen;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Up parallel to forward: any perpendicular up will do; prefer the world's z, then x.
        Vec3 alt = std::abs(z.z) < 0.9f ? vec::forward : vec::right;
        x = glm::cross(alt, z);
    }
    // The cross product's length is the sine of the angle between the two vectors, so x must be
    // normalised; y is then a unit vector already, and quat_cast gets the orthonormal columns it
    // needs.
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);  // columns
    return glm::normalize(glm::quat_cast(m));
}

Quat euler(float x, float y, float z) {
    return angleAxis(y, vec::up) * angleAxis(x, vec::right) * angleAxis(z, vec::forward);
}
Quat euler(Vec3 d) { return euler(d.x, d.y, d.z); }

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to 360 itself, so values this close to a
    // full turn become 0.
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}

Vec3 eulerAngles(Quat q) {
    // Inverse of q = Ry * Rx * Rz.
    q = glm::normalize(q);
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; with R = Ry Rx Rz, element (row 1, col 2) = -sin(x).
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Both arguments of each atan2 carry a factor cos(x), which nears 0 as x nears 90 or -90
    // degrees; past about 89.2 the angles would come from rounding noise.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

float angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    // Differences below about 0.16 degrees count as 0, where acos is too coarse in a float;
    // rotateTowards therefore snaps to its target there.
    return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * kRad2Deg;
}

float angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.f;
    float c = std::clamp(glm::dot(a, b) / denom, -1.f, 1.f);
    return std::acos(c) * kRad2Deg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float a = angle(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0 ? -a : a;
}

Quat slerpUnclamped(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, t)); }
Quat slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, std::clamp(t, 0.f, 1.f)); }

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float a = angle(from, to);
    if (a == 0.f) return to;
    return slerpUnclamped(from, to, std::min(1.f, maxDegrees / a));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    Vec3 f = normalizeOrZero(from), t = normalizeOrZero(to);
    if (glm::length(f) == 0.f || glm::length(t) == 0.f) return identityRotation();
    float d = glm::dot(f, t);
    // For opposite vectors 1 + d and the cross product both vanish, leaving no axis, so a half
    // turn about any perpendicular is used.
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(vec::right, f);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(vec::up, f);
        return angleAxis(180.f, axis);
    }
    Vec3 axis = glm::cross(f, t);
    // With angle a between them this is (1 + cos a, sin a along the axis), which normalises to the
    // half-angle form: at 90 degrees (1, 1) becomes (0.707, 0.707).
    return glm::normalize(Quat(1.f + d, axis.x, axis.y, axis.z));
}

Quat inverse(Quat q) { return glm::inverse(q); }

float magnitude(Vec3 v) { return glm::length(v); }
float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float l = glm::length(d);
    // The zero test matters for a negative maxDelta, which would otherwise divide by a zero
    // length.
    if (l <= maxDelta || l == 0.f) return target;
    return current + d / l * maxDelta;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float inverseLerp(float a, float b, float v) { return a == b ? 0.f : clamp01((v - a) / (b - a)); }
float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
float deltaAngle(float a, float b) {
    // fmod leaves a value within one turn, so one correction is enough: from 350 to 10 gives -340,
    // then 20.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}
Vec3 projectOnPlane(Vec3 v, Vec3 n) {
    float nn = glm::dot(n, n);
    if (nn < 1e-12f) return v;
    // Dividing by n's squared length lets n have any length.
    return v - n * (glm::dot(v, n) / nn);
}

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 m = glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation);
    // glm::scale multiplies on the right, so a point is scaled first, then rotated, then moved.
    return glm::scale(m, scale);
}

}  // namespace engine
