#include "game_hooks.h"

#include "game_types.h"

namespace Skyrig {

engine::GameHooks gameHooks() {
    engine::GameHooks h;
    h.registerTypes = registerAllTypes;
    h.openingScene = "demo";  // until the menu exists
    h.botScene = "main";
    return h;
}

}  // namespace Skyrig
