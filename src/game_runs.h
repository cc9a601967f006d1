#pragma once
// Recording and replaying Skyrig's games (engine::GameRuns): a game is a build of "main"; it
// starts from the aircraft and the settings the menu chose (Selectionmnu's copies) and the
// saved progress the game reads; its line is its GameRecord's.
#include <memory>

#include "platform/app/game_runs.h"

namespace Skyrig {

std::shared_ptr<engine::GameRuns> gameRuns();

// A game started straight in "main" (a bot game, --scene main) has had no menu: it flies the
// first aircraft with the stored settings, as a player who chose it in the menu would. Nothing
// when an aircraft was chosen.
void chooseAsTheMenuWould();

}  // namespace Skyrig
