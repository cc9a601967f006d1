#pragma once
// The players of runs who are not a person, as the application's PlayerRegistry makes them:
// the ring bot ("bot", --bot), the baselines ("idle" and "random", --player) and the road
// player ("road", --road). Each plays one game at a time watched by a GameRecord, which it puts
// on the aircraft's object beside Point as each scene loads; its result lines are the record's.
namespace engine {
class Engine;
class PlayerRegistry;
}  // namespace engine

namespace Skyrig {

void registerPlayers(engine::PlayerRegistry& registry);
// A registry holding every player above.
engine::PlayerRegistry players();
// Puts a GameRecord beside the loaded scene's Point, unless one is there: a game played by one
// of the players above is watched from the aircraft.
void watchGame(engine::Engine& engine);

}  // namespace Skyrig
