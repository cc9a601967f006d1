#pragma once
// Game engines give drag as a per-second rate: each step, velocity *= 1 / (1 + drag * dt).
// Bullet damps by velocity *= (1 - d)^dt. The two agree step for step when
// (1 - d)^dt = 1 / (1 + drag * dt), so d depends on the step and is computed per fixed step.
//
// Bullet keeps d in single precision, so 1 - d cannot get as close to 0 as strong drag needs:
// from about drag * dt = 0.3 the factor drifts, and where 1 - d rounds to 0 the body would stop
// dead in one step. For such drags the layer applies the per-step factor itself, at the point
// of the step where Bullet damps.
namespace engine {

// Bullet's damping (0..1) for a per-second `drag` at a step of `stepSeconds`. Drag at or below
// 0 (or a step at or below 0) gives 0.
float bulletDamping(float drag, float stepSeconds);

struct StepDamping {
    float bullet = 0.f;  // Bullet's damping to set
    float factor = 1.f;  // what the layer multiplies velocity by each step (1: nothing)
};

// How to damp `drag` per step: through Bullet where its form holds the law to 1e-5 of the
// velocity, by the layer's own factor where it cannot.
StepDamping stepDamping(float drag, float stepSeconds);

}  // namespace engine
