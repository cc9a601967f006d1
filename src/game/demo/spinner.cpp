/*
 * Turns the object by game time while one routine, started in onStart, toggles the target after
 * each wait of blinkSeconds.
 */
#include "game/demo/spinner.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace Skyrig::Demo {

void Spinner::onStart() { startRoutine(blink()); }

void Spinner::onFrame() { object().rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0}); }

engine::Routine Spinner::blink() {
    for (;;) {
        co_await engine::WaitSeconds{blinkSeconds};
        // The target is tested after the wait; once it is gone the routine ends for good.
        if (!blinkTarget) co_return;
        blinkTarget->setActive(!blinkTarget->activeSelf());
        ++blinks_;
        engine::log(engine::concat("blink ", blinks_, ": \"", blinkTarget->name(), "\" is ",
                                   blinkTarget->activeSelf() ? "on" : "off"));
    }
}

}  // namespace Skyrig::Demo
