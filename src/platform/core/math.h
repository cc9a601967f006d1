#pragma once
// Math over glm with the game's conventions: left-handed, x right, y up, z forward,
// angles in degrees, a positive rotation clockwise seen from the axis' positive end.
// glm's quaternion algebra is the same in either handedness; only look-rotation and the
// Euler order need our own definitions, and they live here.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/mat4x4.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, 0..1 per channel.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color fromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    bool operator==(const Color&) const = default;
};

namespace vec {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
}  // namespace vec

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

Quat identityRotation();
// Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives identity).
Quat angleAxis(float degrees, Vec3 axis);
// Rotation whose z axis points along `forward` and whose y axis is as close to `up` as it can be.
// A zero forward gives identity; an up parallel to forward picks another up.
Quat lookRotation(Vec3 forward, Vec3 up = vec::up);
// Euler angles in degrees, applied z first, then x, then y.
Quat euler(float x, float y, float z);
Quat euler(Vec3 degrees);
// Euler angles (degrees, each in 0..360) that euler() turns back into q.
Vec3 eulerAngles(Quat q);
// Turns `from` towards `to` by at most `maxDegrees` (reaches `to` when closer).
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
Quat slerp(Quat a, Quat b, float t);  // t clamped to 0..1
Quat slerpUnclamped(Quat a, Quat b, float t);
Quat fromToRotation(Vec3 from, Vec3 to);
Quat inverse(Quat q);
// Unsigned angle in degrees between two rotations / two vectors (0..180).
float angle(Quat a, Quat b);
float angle(Vec3 a, Vec3 b);
// Angle from a to b in degrees, signed by the rotation about `axis` (clockwise positive).
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);

// v over its length, or zero when that is 1e-5 or less. In the header, as clamp is.
inline Vec3 normalizeOrZero(Vec3 v) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : Vec3(0);
}
float magnitude(Vec3 v);
float distance(Vec3 a, Vec3 b);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped
float lerp(float a, float b, float t);  // t clamped
float inverseLerp(float a, float b, float v);
// Defined for bounds the wrong way round too (std::clamp is not): lo when lo > hi and v < lo.
// In the header: the flight and the bot's look-ahead call it every physics step.
inline float clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
inline float clamp01(float v) { return clamp(v, 0.f, 1.f); }
float moveTowards(float current, float target, float maxDelta);
// Difference b - a wrapped to -180..180 degrees.
float deltaAngle(float a, float b);
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);

// Placement of an object: translation, rotation, scale.
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace engine
