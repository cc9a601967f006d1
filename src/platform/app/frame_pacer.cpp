/*
 * Each due time is counted from the first frame's start, not from the previous frame, so sleep
 * errors do not add up.
 */
#include "platform/app/frame_pacer.h"

#include <thread>

namespace engine {

void FramePacer::waitForFrame() {
    if (!enabled_) return;
    if (frames_ == 0) start_ = Clock::now();
    const auto due = start_ + std::chrono::duration_cast<Clock::duration>(frame_ * static_cast<double>(frames_));
    std::this_thread::sleep_until(due);
    ++frames_;
}

}  // namespace engine
