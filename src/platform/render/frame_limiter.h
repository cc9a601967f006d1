#pragma once
// The frame-rate cap: how long to wait after a frame so that frames start no more often than
// the cap allows. A frame that took longer than its share is not made up for later.
namespace engine {

class FrameLimiter {
public:
    // maxFps 0 (or below) means no cap.
    explicit FrameLimiter(int maxFps = 0) { setMaxFps(maxFps); }
    void setMaxFps(int maxFps) { period_ = maxFps > 0 ? 1.0 / maxFps : 0.0; }
    bool capped() const { return period_ > 0.0; }

    // Seconds to wait before the next frame, for a frame that began at `frameStart` and is
    // done at `now` (seconds on one steady clock).
    double waitAfterFrame(double frameStart, double now) const {
        const double wait = frameStart + period_ - now;
        return capped() && wait > 0.0 ? wait : 0.0;
    }

private:
    double period_ = 0.0;
};

}  // namespace engine
