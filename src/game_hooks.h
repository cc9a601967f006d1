#pragma once
// What the game tells the application: its scene types and meshes, its first scenes, what it
// does once the stores are open and a scene is loaded. Its players who are not a person come
// from above it (players/run_players.h).
#include "platform/app/runtime.h"

namespace Skyrig {
engine::GameHooks gameHooks();
}
