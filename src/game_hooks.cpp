#include "game_hooks.h"

#include "game/meshes/game_meshes.h"
#include "game/progress_recovery.h"
#include "game_types.h"
#include "menus/aircraft_menu.h"
#include "platform/core/engine.h"
#include "progress/progress_keys.h"

namespace Skyrig {

namespace {
// A game started straight in "main" (a bot game, --scene main) has had no menu: it flies the
// first aircraft with the stored settings, as a player who chose it in the menu would.
void chooseAsTheMenuWould() {
    if (Selectionmnu::PlaneType != 0) return;
    Selectionmnu::PlaneType = 1;
    Selectionmnu::ControllerType = read(Controls);
    Selectionmnu::MuteType = read(Mute);
    Selectionmnu::InvertCtrl = read(Invert);
    Selectionmnu::TiltCtrl = read(Tilt);
    Selectionmnu::Tutorial = read(Tut);
}
}  // namespace

engine::GameHooks gameHooks() {
    engine::GameHooks h;
    h.registerTypes = registerAllTypes;
    h.registerMeshes = registerGameMeshes;
    h.openingScene = "Opening";
    h.botScene = "main";
    h.afterStoresOpened = recoverLostProgress;
    h.onSceneLoaded = [](engine::Engine& eng) {
        if (eng.scenes().activeSceneName() == "main") chooseAsTheMenuWould();
    };
    return h;
}

}  // namespace Skyrig
