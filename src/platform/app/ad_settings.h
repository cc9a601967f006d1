#pragma once
// The local ad network's behaviour from the deployment settings ("ads.*"): the fill delay and
// rate, how long shown ads play, whether they are closed early. A key that is absent keeps its
// default; one that does not read as its type is a warning line and keeps its default too.
#include "platform/services/deployment.h"
#include "platform/services/simulated_ad_network.h"

namespace engine {

AdNetworkSettings adNetworkSettings(const DeploymentSettings& settings);

}  // namespace engine
