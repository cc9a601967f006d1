/*
 * Applies two lists of object handles in one button operation; empty handles are skipped, so a
 * list may have gaps without stopping the rest.
 */
#include "menus/object_switch.h"

#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void ObjectSwitch::registerType(engine::TypeRegistry& r) {
    r.type<ObjectSwitch>("ObjectSwitch")
        .field("show", &ObjectSwitch::show)
        .field("hide", &ObjectSwitch::hide)
        .operation("Switch", &ObjectSwitch::Switch);
}

void ObjectSwitch::Switch() {
    for (auto& o : hide)
        if (o) o->setActive(false);
    for (auto& o : show)
        if (o) o->setActive(true);
}

}  // namespace Skyrig
