/*
 * Reads a stored flag at start to decide on showing a panel, and counts declines across scene
 * loads.
 */
#include "menus/store_prompt.h"

#include "menus/aircraft_menu.h"
#include "progress/progress_keys.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void heyon::registerType(engine::TypeRegistry& r) {
    r.type<heyon>("heyon").field("Hey", &heyon::Hey).field("opened", &heyon::opened).operation("no", &heyon::no);
}

void heyon::onStart() {
    opened = read(Open);
    if (opened == 0 && Selectionmnu::Tutorial == 1 && Hey) Hey->setActive(true);
}

void heyon::no() {
    ++cancelled;
    // Tests for equality, so a third press makes 3 and writes nothing more.
    if (cancelled == 2) write(Open, 1);
}

}  // namespace Skyrig
