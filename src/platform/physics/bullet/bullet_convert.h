#pragma once
// Values across the edge between the layer and Bullet. Bullet's algebra is the same in either
// handedness, so vectors and rotations go across unchanged; only the types differ.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/core/math.h"

namespace engine {

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform pose(Vec3 position, Quat rotation) { return btTransform(bt(rotation), bt(position)); }

}  // namespace engine
