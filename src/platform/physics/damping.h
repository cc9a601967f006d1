#pragma once
// Game engines give drag as a per-second rate: each step, velocity *= 1 / (1 + drag * dt).
// Bullet damps by velocity *= (1 - d)^dt. The two agree step for step when
// (1 - d)^dt = 1 / (1 + drag * dt), so d depends on the step and is computed per fixed step.
namespace engine {

// Bullet's damping (0..1) for a per-second `drag` at a step of `stepSeconds`. Drag at or below
// 0 (or a step at or below 0) gives 0.
float bulletDamping(float drag, float stepSeconds);

}  // namespace engine
