/*
 * Fills one registry with the engine's types first, then those of the game's six folders in turn.
 */
#include "game_types.h"

#include "platform/app/engine_types.h"

namespace Skyrig {

void registerAllTypes(engine::TypeRegistry& r) {
    engine::registerEngineTypes(r);
    registerGameTypes(r);
    registerAudioLibraryTypes(r);
    registerServiceTypes(r);
    registerMenuTypes(r);
    registerUtilTypes(r);
    registerPromoTypes(r);
}

}  // namespace Skyrig
