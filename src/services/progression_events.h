#pragma once
// The progression events of a game, sent straight to the analytics service. Every game is
// reported under the one level "Mylevel": a start when the game is set up, and a fail when it
// ends (the game controller sends it once per game; every game ends in failure, so the
// complete status is never sent).
namespace Skyrig {

inline constexpr const char* ProgressionLevel = "Mylevel";

// The game set-up, once at the beginning of every game, before the chosen aircraft is switched on.
void sendProgressionStart();
// The game controller, at the end of the game (a crash or the time bar run out), once per game.
void sendProgressionFail();

}  // namespace Skyrig
