#include "game_hooks.h"

#include "game/meshes/game_meshes.h"
#include "game/progress_recovery.h"
#include "game_runs.h"
#include "game_types.h"
#include "platform/core/engine.h"

namespace Skyrig {

engine::GameHooks gameHooks() {
    engine::GameHooks h;
    h.registerTypes = registerAllTypes;
    h.registerMeshes = registerGameMeshes;
    h.openingScene = "Opening";
    h.botScene = "main";
    h.afterStoresOpened = recoverLostProgress;
    // A game's run settles the aircraft of a game started with no menu before its scene is
    // built; a game built without it (tests) settles it here.
    h.onSceneLoaded = [](engine::Engine& eng) {
        if (eng.scenes().activeSceneName() == "main") chooseAsTheMenuWould();
    };
    h.runs = gameRuns();
    return h;
}

}  // namespace Skyrig
