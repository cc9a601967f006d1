/*
 * Spins its object about y by an angle scaled to the frame time, while a routine begun at start
 * toggles the target on its own timer.
 */
#include "game/demo/spinner.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig::Demo {

void Spinner::registerType(engine::TypeRegistry& r) {
    r.type<Spinner>("Spinner")
        .field("degreesPerSecond", &Spinner::degreesPerSecond)
        .field("blinkSeconds", &Spinner::blinkSeconds)
        .field("blinkTarget", &Spinner::blinkTarget);
}

void Spinner::onStart() { startRoutine(blink()); }

void Spinner::onFrame() { object().rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0}); }

engine::Routine Spinner::blink() {
    for (;;) {
        co_await engine::WaitSeconds{blinkSeconds};
        // Tested after every wait, because the target may be unset or gone by then; the routine
        // then ends for good, while the turning goes on.
        if (!blinkTarget) co_return;
        blinkTarget->setActive(!blinkTarget->activeSelf());
        ++blinks_;
        engine::log(engine::concat("blink ", blinks_, ": \"", blinkTarget->name(), "\" is ",
                                   blinkTarget->activeSelf() ? "on" : "off"));
    }
}

}  // namespace Skyrig::Demo
