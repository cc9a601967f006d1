#pragma once
// Recording and replaying Skyrig's games (engine::GameRuns): a game is a build of "main"; it
// starts from the aircraft and the settings the menu chose (Selectionmnu's copies) and the
// saved progress the game reads; its line is its GameRecord's.
#include <memory>

#include "platform/app/game_runs.h"

namespace Skyrig {

std::shared_ptr<engine::GameRuns> gameRuns();

}  // namespace Skyrig
