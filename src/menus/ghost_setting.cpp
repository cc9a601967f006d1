/*
 * Shows the stored ghost choice at start and stores a new one when a button is pressed. The
 * operations write the value without touching the marks.
 */
#include "menus/ghost_setting.h"

#include "platform/scene_io/type_registry.h"
#include "progress/progress_keys.h"

namespace Skyrig {

void GhostSetting::registerType(engine::TypeRegistry& r) {
    r.type<GhostSetting>("GhostSetting")
        .field("GhostON", &GhostSetting::GhostON)
        .field("Ghostoff", &GhostSetting::Ghostoff)
        .operation("GhostsON", &GhostSetting::GhostsON)
        .operation("GhostsOFF", &GhostSetting::GhostsOFF);
}

// Marks are switched on here and never off, so both have to be inactive in the scene for a single
// one to show.
void GhostSetting::onStart() {
    const int ghost = read(Ghost);
    if (ghost == 1 && GhostON) GhostON->setActive(true);
    if (ghost == 0 && Ghostoff) Ghostoff->setActive(true);
}

void GhostSetting::GhostsON() { write(Ghost, 1); }
void GhostSetting::GhostsOFF() { write(Ghost, 0); }

}  // namespace Skyrig
