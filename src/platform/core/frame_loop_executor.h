#pragma once
// The frame loop's inbox: actions posted from any thread (an ad network's events, a service's
// completion) run on the frame-loop thread, in the order they were posted, at one fixed point
// of the frame (step 8 of the order at the top of engine.cpp), never in the middle of the
// behaviours' steps. An action posted while the inbox is being drained waits for the next
// frame, so an action that posts again cannot keep a frame from ending.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class FrameLoopExecutor {
public:
    // Any thread.
    void post(std::function<void()> action);
    std::size_t pendingCount() const;
    // Frame-loop thread: runs what was posted before the call; answers how many ran.
    std::size_t runPending();
    // Drops what is waiting (the engine's teardown).
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
