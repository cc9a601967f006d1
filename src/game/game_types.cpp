#include "game/demo/spinner.h"
#include "game_types.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void registerGameTypes(engine::TypeRegistry& r) {
    r.type<Demo::Spinner>("Spinner")
        .field("degreesPerSecond", &Demo::Spinner::degreesPerSecond)
        .field("blinkSeconds", &Demo::Spinner::blinkSeconds)
        .field("blinkTarget", &Demo::Spinner::blinkTarget);
}

}  // namespace Skyrig
