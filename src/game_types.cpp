#include "game_types.h"

#include "audio/audio_types.h"
#include "game/game_types.h"
#include "menus/menus_types.h"
#include "platform/app/engine_types.h"
#include "promo/promo_types.h"
#include "services/services_types.h"
#include "util/util_types.h"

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
