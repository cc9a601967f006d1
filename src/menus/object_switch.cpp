/*
 * Changes active states through handles, passing over the empty ones.
 */
#include "menus/object_switch.h"

namespace Skyrig {

void ObjectSwitch::Switch() {
    for (auto& o : hide)
        if (o) o->setActive(false);
    for (auto& o : show)
        if (o) o->setActive(true);
}

}  // namespace Skyrig
