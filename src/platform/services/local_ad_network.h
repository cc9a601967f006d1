#pragma once
// The ad network that keeps the game whole without a network: the simulated network on the
// frame loop's own clock (real time in a window, the fixed frame time headless, unscaled by the
// game's time scale, as a real network is), filling loads at a rate from the deployment
// settings with its own seeded random draws, so a headless run is repeatable.
//
// Headless, a shown ad plays for its length and closes by itself (or is closed early with
// closeEarly). In a window the full-screen ad is drawn over the game and closed by its button.
#include <cstdint>

#include "platform/core/random.h"
#include "platform/core/subsystem.h"
#include "platform/services/simulated_ad_network.h"

namespace engine {

class LocalAdNetwork final : public SimulatedAdNetwork, public Subsystem {
public:
    LocalAdNetwork(FrameLoopExecutor& executor, const AdNetworkSettings& settings, std::uint64_t seed);

    // Moves the network's clock by the frame's unscaled time.
    void beginFrame() override;

protected:
    bool decideFill(AdKind kind) override;

private:
    RandomEngine random_;
};

}  // namespace engine
