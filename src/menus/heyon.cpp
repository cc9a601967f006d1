/*
 * Reads the stored flag at start to decide on the prompt, and sets it at the second decline.
 */
#include "menus/heyon.h"

#include "game/progress_keys.h"
#include "menus/selectionmnu.h"

namespace Skyrig {

void heyon::onStart() {
    opened = read(Open);
    if (opened == 0 && Selectionmnu::Tutorial == 1 && Hey) Hey->setActive(true);
}

void heyon::no() {
    ++cancelled;
    if (cancelled == 2) write(Open, 1);
}

}  // namespace Skyrig
