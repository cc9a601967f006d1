#pragma once
// What the game tells the application: its scene types, its first scene, its bot player, and
// how a headless game's result is told.
#include "platform/app/runtime.h"

namespace Skyrig {
engine::GameHooks gameHooks();
}
