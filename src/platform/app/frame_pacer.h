#pragma once
// Paces headless frames to the wall clock (--realtime): frame n is not begun before n frame
// times have passed since the first, so a run waits for the network the way a player would.
// The frame time itself stays fixed, so game time is as repeatable as ever; a frame that runs
// late is not made up for by skipping, the next one simply starts at once.
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer(bool enabled, double frameSeconds) : enabled_(enabled), frame_(frameSeconds) {}
    // Before each frame: sleeps until its time (at once for the first, and always when off).
    void waitForFrame();
    long paced() const { return frames_; }

private:
    bool enabled_;
    std::chrono::duration<double> frame_;
    Clock::time_point start_{};
    long frames_ = 0;
};

}  // namespace engine
