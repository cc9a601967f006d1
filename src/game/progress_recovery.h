#pragma once
// When the saved progress had to be set aside as damaged, the game starts from defaults: the
// coins and the settings are gone, but the best score lives on in the game services' store,
// which keeps the best ever posted to the leaderboard. It comes back from there.
namespace engine {
class LocalGameServices;
class PrefsStore;
}  // namespace engine

namespace Skyrig {

void recoverLostProgress(engine::PrefsStore& progress, const engine::LocalGameServices& services);

}  // namespace Skyrig
