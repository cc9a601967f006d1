#include "game_hooks.h"

#include "game/meshes/game_meshes.h"
#include "game/progress_recovery.h"
#include "game_runs.h"
#include "game_types.h"

namespace Skyrig {

engine::GameHooks gameHooks() {
    engine::GameHooks h;
    h.registerTypes = registerAllTypes;
    h.registerMeshes = registerGameMeshes;
    h.openingScene = "Opening";
    h.botScene = "main";
    h.afterStoresOpened = recoverLostProgress;
    // Also settles, as each game starts, the aircraft of a game started with no menu.
    h.runs = gameRuns();
    return h;
}

}  // namespace Skyrig
