#pragma once
// An ad network for tests: the simulated network on a manual clock (advance()), which fills
// every load unless told otherwise (failNextLoads), and remembers each operation the game
// asked for as a line ("initialize", "create rewarded UNIT", "load interstitial UNIT", "show
// rewarded UNIT", ...). Events still reach the game only through the frame-loop executor: a
// test advances the clock, then runs a frame.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/simulated_ad_network.h"

namespace engine {

class RecordingAdNetwork final : public SimulatedAdNetwork {
public:
    explicit RecordingAdNetwork(FrameLoopExecutor& executor) : SimulatedAdNetwork(executor, AdNetworkSettings()) {}
    RecordingAdNetwork(FrameLoopExecutor& executor, const AdNetworkSettings& settings)
        : SimulatedAdNetwork(executor, settings) {}

    // The next `count` loads to fall due fail.
    void failNextLoads(int count);
    std::vector<std::string> calls() const;
    // How many recorded lines begin with `prefix`.
    std::size_t count(const std::string& prefix) const;
    void clearCalls();

protected:
    bool decideFill(AdKind kind) override;
    void note(const std::string& line) override;

private:
    mutable std::mutex callsMutex_;
    std::vector<std::string> calls_;
    int failing_ = 0;  // under callsMutex_
};

}  // namespace engine
