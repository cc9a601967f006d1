#pragma once
// The road run (--headless --bot --road): the registered road player (PlayerRegistry, kind
// "road") plays from the opening scene on, through whatever scenes the game's buttons load,
// until it says the road is over.
// Each game's `result ...` line is printed as a bot game prints it, one second after the game
// ended; the last line is the road player's summary with the scenes in the order they were
// loaded. A scene change is seen as a change of the active scene's name, so the game and the
// player are told of each new scene before its first frame.
#include "platform/app/runtime.h"

namespace engine {

// Game time after which a road that never ends is stopped.
inline constexpr double kRoadLimitSeconds = 60 * 60;

int runRoad(Runtime& runtime);

}  // namespace engine
