#pragma once
// How many requests a key (an address, a player) may make in a window of time. A key's count
// starts again when its window has passed; the table forgets keys whose window is over, so a
// flood of addresses costs memory only for one window.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace skyrig_server {

class RateLimit {
public:
    using Clock = std::chrono::steady_clock;
    RateLimit(int perWindow, Clock::duration window) : perWindow_(perWindow), window_(window) {}
    // True when the key may go on (and counts it); false when it is over its limit.
    bool take(const std::string& key, Clock::time_point now = Clock::now());
    int perWindow() const { return perWindow_; }

private:
    struct Count {
        Clock::time_point start;
        int used = 0;
    };
    void forgetOld(Clock::time_point now);
    int perWindow_;
    Clock::duration window_;
    std::mutex mutex_;
    std::unordered_map<std::string, Count> counts_;
    Clock::time_point lastSweep_{};
};

}  // namespace skyrig_server
