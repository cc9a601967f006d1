/*
 * Opens two panels in turn, holding game time while each is up. The chain runs from onStart()
 * through howto() to the first button, then through howto2() to the second, with open() setting
 * the hold and letGo() clearing it.
 */
#include "menus/instruction_panels.h"

#include "platform/core/time.h"
#include "progress/progress_keys.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void instrustions::registerType(engine::TypeRegistry& r) {
    r.type<instrustions>("instrustions")
        .field("howtoplay", &instrustions::howtoplay)
        .field("whattodo", &instrustions::whattodo)
        .field("instructions", &instrustions::instructions)
        .field("done", &instrustions::done)
        .operation("gotit1", &instrustions::gotit1)
        .operation("gotit2", &instrustions::gotit2);
}

void instrustions::onStart() {
    // Started before the stored value is read: when the panels were already done, the deactivation
    // below ends this routine during its one-second wait.
    startRoutine(howto());
    done = read(Done);
    if (done == 1 && instructions) instructions->setActive(false);
}

// Switched off with its panels (they were done): nothing of it may keep the game held.
void instrustions::onDisable() { hold_.set(false); }

void instrustions::gotit1() {
    // The release has to happen for the second panel to come at all, since the wait in howto2()
    // counts game time, which stands still under the hold.
    letGo();
    startRoutine(howto2());
}

void instrustions::gotit2() {
    letGo();
    // Stored at the second button alone, so a player who leaves after the first panel gets both
    // again next time.
    write(Done, 1);
}

engine::Routine instrustions::howto() {
    co_await engine::WaitSeconds{1.f};
    open(howtoplay);
}

engine::Routine instrustions::howto2() {
    co_await engine::WaitSeconds{1.f};
    open(whattodo);
}

// Sets the hold only after finding a panel, because the release comes from that panel's button;
// panelUp() reads the same hold.
void instrustions::open(const engine::Handle<engine::SceneObject>& panel) {
    if (!panel) return;  // nothing to read: the game goes on
    panel->setActive(true);
    hold_.set(true);
}

void instrustions::letGo() {
    // Sets the scale to 1 whatever it was before, so a slowed game returns to full speed here.
    engine::Time::setTimeScale(1.f);
    hold_.set(false);
}

}  // namespace Skyrig
