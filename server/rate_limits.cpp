/*
 * Counts each key's requests in a window that opens with its first one. At a limit of 3, the
 * fourth request is refused, and refusals neither count nor lengthen the window.
 */
#include "server/rate_limits.h"

namespace skyrig_server {

bool RateLimit::take(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    forgetOld(now);
    Count& c = counts_[key];
    if (c.used == 0 || now - c.start >= window_) {
        c.start = now;
        c.used = 0;
    }
    if (c.used >= perWindow_) return false;
    ++c.used;
    return true;
}

void RateLimit::forgetOld(Clock::time_point now) {
    // Sweeps the whole table at most once per window, not on every request.
    if (now - lastSweep_ < window_) return;
    lastSweep_ = now;
    std::erase_if(counts_, [&](const auto& kv) { return now - kv.second.start >= window_; });
}

}  // namespace skyrig_server
