#pragma once
// The road run (--headless --bot --road): the game's road player plays from the opening scene
// on, through whatever scenes the game's buttons load, until the game says the road is over.
// Each game's `result ...` line is printed as a bot game prints it, one second after the game
// ended; the last line is the game's road summary with the scenes in the order they were
// loaded. A scene change is seen as a change of the active scene's name, so the game is told
// of each new scene (onSceneLoaded) before its first frame.
#include "platform/app/runtime.h"

namespace engine {

// Game time after which a road that never ends is stopped.
inline constexpr double kRoadLimitSeconds = 60 * 60;

int runRoad(Runtime& runtime);

}  // namespace engine
