#pragma once
// Game time. deltaTime is the last frame's time times the global time scale; inside a
// physics step it is the fixed step. A time scale of 0 stops game time (and physics).
#include <cstdint>

namespace engine {

struct TimeState {
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    int maxPhysicsStepsPerFrame = 8;
    float unscaledDeltaTime = 0.f;
    float deltaTime = 0.f;
    double time = 0.0;          // scaled time since start
    double unscaledTime = 0.0;  // real (or headless fixed-step) time since start
    double physicsAccumulator = 0.0;
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

// Facade over the current engine's time.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float timeScale();
void setTimeScale(float scale);  // negative values are taken as 0
double time();
double unscaledTime();
std::uint64_t frameCount();
}  // namespace Time

}  // namespace engine
