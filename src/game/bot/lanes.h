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

// engine::clamp, lane by lane (lo when lo > hi and v < lo).
template <class F>
[[gnu::always_inline]] inline F clampOf(F v, F lo, F hi) {
    return pick(v < lo, lo, pick(v > hi, hi, v));
}

// One value in every lane.
template <class F>
[[gnu::always_inline]] inline F splat(float v) {
    return F{} + v;
}

// A scale: one float, or one per lane.
template <class S, class F>
concept ScaleOf = std::is_same_v<S, F> || std::is_same_v<S, float>;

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

// engine::normalizeOrZero.
template <class F>
[[gnu::always_inline]] inline V3<F> normalizedOrZero(const V3<F>& v) {
    const F l = length(v);
    const V3<F> zero{splat<F>(0.f), splat<F>(0.f), splat<F>(0.f)};
    return pick(l > 1e-5f, v / l, zero);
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

template <class F>
[[gnu::always_inline]] inline Q4<F> conjugate(const Q4<F>& q) {
    return {q.w, -q.x, -q.y, -q.z};
}

// glm::normalize of a quaternion: the identity when its length is not positive.
template <class F>
[[gnu::always_inline]] inline Q4<F> normalized(const Q4<F>& q) {
    const F len = squareRoot((q.w * q.w + q.x * q.x) + (q.y * q.y + q.z * q.z));
    const F over = 1.f / len;
    const Q4<F> unit{q.w * over, q.x * over, q.y * over, q.z * over};
    return pick(len <= 0.f, Q4<F>{splat<F>(1.f), splat<F>(0.f), splat<F>(0.f), splat<F>(0.f)}, unit);
}

// q * v as glm turns a vector by a quaternion.
template <class F>
[[gnu::always_inline]] inline V3<F> turned(const Q4<F>& q, const V3<F>& v) {
    const V3<F> quatVector{q.x, q.y, q.z};
    const V3<F> uv = cross(quatVector, v);
    const V3<F> uuv = cross(quatVector, uv);
    return v + ((uv * q.w) + uuv) * 2.f;
}

// Between glm's types and these.
inline V3<float> fromGlm(engine::Vec3 v) { return {v.x, v.y, v.z}; }
inline Q4<float> fromGlm(engine::Quat q) { return {q.w, q.x, q.y, q.z}; }
inline engine::Vec3 toGlm(const V3<float>& v) { return {v.x, v.y, v.z}; }
inline engine::Quat toGlm(const Q4<float>& q) { return {q.w, q.x, q.y, q.z}; }

}  // namespace Skyrig
