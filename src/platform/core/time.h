#pragma once
// Game time. deltaTime is the last frame's time times the global time scale; inside a
// physics step it is the fixed step. A time scale of 0 stops game time (and physics).
//
// Game time can also be held, apart from the time scale: while any TimeHold is set, frames
// begin with a deltaTime of 0 whatever the scale, so nothing moves, no physics step runs and no
// routine's wait goes on. A panel the player must answer holds it, and so does the pause; each
// holder lets go of its own hold, so one holder's release never frees what another holds, and
// the scale set meanwhile (a slowed panel, the full speed a button restores) comes back when the
// last hold is released.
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
    int holds = 0;  // TimeHolds set; above 0, frames begin with no game time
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
// Whether a TimeHold is set: the frames that begin now have no game time.
bool held();
}  // namespace Time

class Engine;

// One holder's hold on game time (see the top of this file): set while what it belongs to is up,
// released when it is cleared or destroyed (a behaviour's hold goes with its scene).
class TimeHold {
public:
    TimeHold() = default;
    ~TimeHold() { set(false); }
    TimeHold(const TimeHold&) = delete;
    TimeHold& operator=(const TimeHold&) = delete;

    // Holds the current engine's game time, or lets go of it; setting twice holds once.
    void set(bool held);
    bool isSet() const { return engine_ != nullptr; }

private:
    Engine* engine_ = nullptr;  // the engine held, while set
};

}  // namespace engine
