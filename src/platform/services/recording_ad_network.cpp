/*
 * Adds a call log and scripted load failures to the simulated network, which calls note() and
 * decideFill() at the matching moments.
 */
#include "platform/services/recording_ad_network.h"

namespace engine {

void RecordingAdNetwork::failNextLoads(int count) {
    std::lock_guard lock(callsMutex_);
    failing_ += count;
}

std::vector<std::string> RecordingAdNetwork::calls() const {
    std::lock_guard lock(callsMutex_);
    return calls_;
}

std::size_t RecordingAdNetwork::count(const std::string& prefix) const {
    std::lock_guard lock(callsMutex_);
    std::size_t n = 0;
    for (const auto& c : calls_)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

void RecordingAdNetwork::clearCalls() {
    std::lock_guard lock(callsMutex_);
    calls_.clear();
}

// Runs while advance() holds the network's mutex_, hence the separate callsMutex_. Each load
// falling due uses up one failure, even a load that a newer one has replaced.
bool RecordingAdNetwork::decideFill(AdKind /*kind*/) {
    std::lock_guard lock(callsMutex_);
    if (failing_ <= 0) return true;
    --failing_;
    return false;
}

void RecordingAdNetwork::note(const std::string& line) {
    std::lock_guard lock(callsMutex_);
    calls_.push_back(line);
}

}  // namespace engine
