/*
 * One mutex guards the waiting list, held only while actions are added, counted, swapped out or
 * dropped, never while one is called.
 */
#include "platform/core/frame_loop_executor.h"

#include <utility>

namespace engine {

void FrameLoopExecutor::post(std::function<void()> action) {
    // An empty std::function would throw std::bad_function_call in runPending, so it never enters
    // the list.
    if (!action) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

std::size_t FrameLoopExecutor::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

std::size_t FrameLoopExecutor::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // Outside the lock: an action may post the next one.
    for (auto& action : batch) action();
    return batch.size();
}

void FrameLoopExecutor::clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

}  // namespace engine
