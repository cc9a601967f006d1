/*
 * Counts down from settime and, each frame until zero, writes the held time left into the Point on
 * the same object. From zero on it leaves Point alone and keeps the bar shown in place of the
 * countdown display.
 */
#include "game/start_countdown.h"

#include <cmath>
#include <string>

#include "game/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/effects/animation.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void Timer::registerType(engine::TypeRegistry& r) {
    r.type<Timer>("Timer")
        .field("timer", &Timer::timer)
        .field("settime", &Timer::settime)
        .field("remainingtime", &Timer::remainingtime)
        .field("startw", &Timer::startw)
        .field("timerr", &Timer::timerr)
        .field("bar", &Timer::bar)
        .field("plane", &Timer::plane)
        .field("played", &Timer::played);
}

namespace {
void playAnimationOf(const engine::Handle<engine::SceneObject>& o) {
    if (!o) return;
    if (auto* a = o->getComponent<engine::Animation>()) a->play();
}
}  // namespace

void Timer::onStart() {
    // Replaces any value the scene gave remainingtime. A settime of 0 is over on the first frame,
    // without the start signal's animation.
    remainingtime = static_cast<float>(settime);
    if (settime < 0) playAnimationOf(startw);
}

void Timer::onFrame() {
    remainingtime -= engine::Time::deltaTime();
    // Whole seconds, a half away from zero; as an integer, -0.4 shows "0", not "-0".
    if (timer) timer->text = std::to_string(std::llround(remainingtime));
    const Point* point = object().getComponent<Point>();
    if (remainingtime > 0) {
        // Written anew each frame, so whatever was drained since the last one is put back.
        if (auto* p = object().getComponent<Point>()) p->timeLeft = kHeldTimeLeft;
        // Set every frame, so the display returns by itself when the pause ends.
        if (timerr) timerr->setActive(!(point && point->paused()));
    }
    if (remainingtime <= 0) {
        // Runs every frame from here on (the countdown never stops); the bar's animation and
        // the line are once.
        if (!startLogged_) engine::logDebug("start");
        startLogged_ = true;
        if (timerr) timerr->setActive(false);
        if (bar) bar->setActive(true);
        // played is also a scene field: a scene that sets it true shows the bar without its
        // animation.
        if (!played) {
            playAnimationOf(bar);
            played = true;
        }
    }
}

}  // namespace Skyrig
