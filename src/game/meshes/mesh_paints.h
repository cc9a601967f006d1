#pragma once
// The fixed paint the game's meshes share: the near-black of engines, propellers, gondolas,
// ropes and nozzles, on aircraft and traffic alike.
#include "platform/core/math.h"

namespace Skyrig {

inline constexpr engine::Vec3 kDark{0.16f, 0.16f, 0.18f};

}  // namespace Skyrig
