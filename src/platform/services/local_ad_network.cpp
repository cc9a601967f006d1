/*
 * Advances the simulated network by each frame's unscaled time and fills a load, whatever its
 * kind, when a seeded draw falls below fillRate.
 */
#include "platform/services/local_ad_network.h"

#include "platform/core/time.h"

namespace engine {

LocalAdNetwork::LocalAdNetwork(FrameLoopExecutor& executor, const AdNetworkSettings& settings, std::uint64_t seed)
    : SimulatedAdNetwork(executor, settings), random_(seed) {}

void LocalAdNetwork::beginFrame() { advance(Time::unscaledDeltaTime()); }

bool LocalAdNetwork::decideFill(AdKind /*kind*/) {
    return unitDouble(random_) < settings().fillRate;
}

}  // namespace engine
