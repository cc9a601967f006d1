/*
 * Registers the three part handles under their names, so scene files can refer to them.
 */
#include "promo/list_entry.h"

#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void AdSpot::registerType(engine::TypeRegistry& r) {
    r.type<AdSpot>("AdSpot")
        .field("AdImg", &AdSpot::AdImg)
        .field("AdBttn", &AdSpot::AdBttn)
        .field("AdText", &AdSpot::AdText);
}

}  // namespace Skyrig
