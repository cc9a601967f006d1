#pragma once
// Four floats side by side, and the vector and quaternion arithmetic the bot's flight model
// does, written once for one float and for four lanes alike, operation for operation as glm does
// it.
//
// The look-ahead flies four simulated flights at once: where the processor has vector
// instructions (SSE2 on every x86-64 one) one instruction does the four lanes' operation, and
// four flights' long chains of dependent steps overlap. A lane is rounded as the same operation
// on one float is (IEEE-754 rounds each lane alone; the game's builds fuse no multiply-add), so
// a flight flown in a lane is the flight flown alone, bit for bit, on every build.
#include <cmath>
#include <type_traits>
#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "platform/core/math.h"

namespace Skyrig {

// GCC's vector extension, which clang (and so the browser's compiler) reads too.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));
inline constexpr int kLaneCount = 4;

// What a comparison gives: a bool for one float, a mask of all-ones lanes for four.
template <class F>
struct MaskOf {
    using type = bool;
};
template <>
struct MaskOf<Lanes> {
    using type = LaneMask;
};
template <class F>
using Mask = typename MaskOf<F>::type;

// m ? a : b, lane by lane.
[[gnu::always_inline]] inline float pick(bool m, float a, float b) { return m ? a : b; }
[[gnu::always_inline]] inline Lanes pick(LaneMask m, Lanes a, Lanes b) { return m ? a : b; }
[[gnu::always_inline]] inline bool either(bool a, bool b) { return a || b; }
[[gnu::always_inline]] inline LaneMask either(LaneMask a, LaneMask b) { return a | b; }
[[gnu::always_inline]] inline bool flip(bool m) { return !m; }
[[gnu::always_inline]] inline LaneMask flip(LaneMask m) { return ~m; }
// True when the mask is set in any lane.
[[gnu::always_inline]] inline bool anyLane(bool m) { return m; }
[[gnu::always_inline]] inline bool anyLane(LaneMask m) {
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m)) != 0;
#else
    return (m[0] | m[1] | m[2] | m[3]) != 0;
#endif
}

// Square roots are rounded correctly by every instruction set, lane by lane as one by one; the
// C library's sqrtf would not be made a vector instruction (it may set errno).
[[gnu::always_inline]] inline float squareRoot(float x) { return std::sqrt(x); }
[[gnu::always_inline]] inline Lanes squareRoot(Lanes x) {
#if defined(__SSE__)
    return _mm_sqrt_ps(x);
#elif defined(__wasm_simd128__)
    return wasm_f32x4_sqrt(x);
#else
    Lanes r;
    for (int k = 0; k < kLaneCount; ++k) r[k] = std::sqrt(x[k]);
    return r;
#endif
}

// engine::clamp, lane by lane, for lo <= hi (where it is the larger of lo and the smaller of v
// and hi: one instruction each on four lanes).
[[gnu::always_inline]] inline float clampOf(float v, float lo, float hi) { return engine::clamp(v, lo, hi); }
[[gnu::always_inline]] inline Lanes clampOf(Lanes v, Lanes lo, Lanes hi) {
#if defined(__SSE__)
    return _mm_max_ps(_mm_min_ps(v, hi), lo);
#else
    return pick(v < lo, lo, pick(v > hi, hi, v));
#endif
}

// One value in every lane.
template <class F>
[[gnu::always_inline]] inline F splat(float v) {
    if constexpr (std::is_same_v<F, float>)
        return v;
    else
        return F{v, v, v, v};
}

// A scale: one float, or one per lane.
template <class S, class F>
concept ScaleOf = std::is_same_v<S, F> || std::is_same_v<S, float>;

// A small angle, for the series below: at most this many radians they are good to well under a
// float's last bit, by multiplications and additions alone, which one float, four lanes and every
// build round alike (the C library's sinf would be a call a lane, and each library's last bit its
// own).
inline constexpr float kSmallAngle = 0.5f;

// The cosine of a small angle and its sine over the angle, from the angle's square (at most
// kSmallAngle squared): a turn by an angular velocity needs no square root of its length.
template <class F>
[[gnu::always_inline]] inline void smallCosineSinc(F x2, F& cosine, F& sinc) {
    cosine = 1.f + x2 * (-0.5f + x2 * (1.f / 24.f + x2 * (-1.f / 720.f + x2 * (1.f / 40320.f + x2 * (-1.f / 3628800.f)))));
    sinc = 1.f + x2 * (-1.f / 6.f + x2 * (1.f / 120.f + x2 * (-1.f / 5040.f + x2 * (1.f / 362880.f))));
}

// The arc cosine of a cosine near 1 (at least kNearOne: an angle of 14 degrees at most), as twice
// the arc sine of the half angle's sine by its series, to well under a float's last bit.
inline constexpr float kNearOne = 0.97f;
template <class F>
[[gnu::always_inline]] inline F nearOneArcCosine(F cosine);

template <class F>
struct V3 {
    F x, y, z;
    V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator*(const V3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    template <ScaleOf<F> S>
    V3 operator*(S s) const {
        return {x * s, y * s, z * s};
    }
    template <ScaleOf<F> S>
    V3 operator/(S s) const {
        return {x / s, y / s, z / s};
    }
    V3 operator-() const { return {-x, -y, -z}; }
};

template <class F>
[[gnu::always_inline]] inline V3<F> pick(Mask<F> m, const V3<F>& a, const V3<F>& b) {
    return {pick(m, a.x, b.x), pick(m, a.y, b.y), pick(m, a.z, b.z)};
}

// glm::dot: the products summed x, y, then z.
template <class F>
[[gnu::always_inline]] inline F dot(const V3<F>& a, const V3<F>& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <class F>
[[gnu::always_inline]] inline V3<F> cross(const V3<F>& a, const V3<F>& b) {
    return {a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y};
}

template <class F>
[[gnu::always_inline]] inline F length(const V3<F>& v) {
    return squareRoot(dot(v, v));
}

// glm::normalize: v times the inverse of its length.
template <class F>
[[gnu::always_inline]] inline V3<F> normalized(const V3<F>& v) {
    return v * (1.f / length(v));
}

template <class F>
struct Q4 {
    F w, x, y, z;
};

template <class F>
[[gnu::always_inline]] inline Q4<F> pick(Mask<F> m, const Q4<F>& a, const Q4<F>& b) {
    return {pick(m, a.w, b.w), pick(m, a.x, b.x), pick(m, a.y, b.y), pick(m, a.z, b.z)};
}

// glm's quaternion product p * q.
template <class F>
[[gnu::always_inline]] inline Q4<F> operator*(const Q4<F>& p, const Q4<F>& q) {
    return {p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z, p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
            p.w * q.y + p.y * q.w + p.z * q.x - p.x * q.z, p.w * q.z + p.z * q.w + p.x * q.y - p.y * q.x};
}

// glm::normalize of a quaternion: the identity when its length is not positive.
template <class F>
[[gnu::always_inline]] inline Q4<F> normalized(const Q4<F>& q) {
    const F len = squareRoot((q.w * q.w + q.x * q.x) + (q.y * q.y + q.z * q.z));
    const F over = 1.f / len;
    const Q4<F> unit{q.w * over, q.x * over, q.y * over, q.z * over};
    const Mask<F> none = len <= 0.f;
    if (!anyLane(none)) return unit;  // a turn's quaternion never is
    return pick(none, Q4<F>{splat<F>(1.f), splat<F>(0.f), splat<F>(0.f), splat<F>(0.f)}, unit);
}

// q * v as glm turns a vector by a quaternion.
template <class F>
[[gnu::always_inline]] inline V3<F> turned(const Q4<F>& q, const V3<F>& v) {
    const V3<F> quatVector{q.x, q.y, q.z};
    const V3<F> uv = cross(quatVector, v);
    const V3<F> uuv = cross(quatVector, uv);
    return v + ((uv * q.w) + uuv) * 2.f;
}

template <class F>
[[gnu::always_inline]] inline F nearOneArcCosine(F cosine) {
    const F s = squareRoot((1.f - cosine) * 0.5f);
    const F s2 = s * s;
    return 2.f * (s * (1.f + s2 * (1.f / 6.f + s2 * (3.f / 40.f + s2 * (5.f / 112.f + s2 * (35.f / 1152.f))))));
}

// The turn of a unit quaternion as a matrix (rows), for turning several vectors by it: a
// vector's turn then costs nine products.
template <class F>
struct Turn3 {
    V3<F> row[3];
    V3<F> operator*(const V3<F>& v) const { return {dot(row[0], v), dot(row[1], v), dot(row[2], v)}; }
    // The turn back (the transpose, for a unit quaternion).
    V3<F> back(const V3<F>& v) const {
        return row[0] * v.x + row[1] * v.y + row[2] * v.z;
    }
    V3<F> column(int j) const {
        return j == 0 ? V3<F>{row[0].x, row[1].x, row[2].x}
                      : j == 1 ? V3<F>{row[0].y, row[1].y, row[2].y} : V3<F>{row[0].z, row[1].z, row[2].z};
    }
};
template <class F>
[[gnu::always_inline]] inline Turn3<F> turnOf(const Q4<F>& q) {
    const F xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const F xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const F wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{{1.f - 2.f * (yy + zz), 2.f * (xy - wz), 2.f * (xz + wy)},
             {2.f * (xy + wz), 1.f - 2.f * (xx + zz), 2.f * (yz - wx)},
             {2.f * (xz - wy), 2.f * (yz + wx), 1.f - 2.f * (xx + yy)}}};
}

// Between glm's types and these.
inline V3<float> fromGlm(engine::Vec3 v) { return {v.x, v.y, v.z}; }
inline Q4<float> fromGlm(engine::Quat q) { return {q.w, q.x, q.y, q.z}; }
inline engine::Vec3 toGlm(const V3<float>& v) { return {v.x, v.y, v.z}; }
inline engine::Quat toGlm(const Q4<float>& q) { return {q.w, q.x, q.y, q.z}; }

}  // namespace Skyrig
