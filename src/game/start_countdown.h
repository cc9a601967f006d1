#pragma once
// The start countdown of the main scene: it sits on the aircraft beside the game controller and
// holds the game's time left at 12 seconds while it counts down, so the time bar starts to
// drain only once play begins. When it is over it hides its display and shows the time bar,
// whose animation plays once, and writes "start" once (a debug line: the log file's, not the
// console's). While the game is paused its digit is hidden, so PAUSED is what the player reads.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class Timer : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    // The time left the countdown holds the game at, seconds.
    static constexpr float kHeldTimeLeft = 12.f;

    engine::Handle<engine::Text> timer;            // shows the countdown, whole seconds
    int settime = 0;                                // length of the countdown, seconds; negative: none
    float remainingtime = 0.f;                      // seconds; keeps falling below 0 once over
    engine::Handle<engine::SceneObject> startw;     // start signal, animated at once when settime < 0
    engine::Handle<engine::SceneObject> timerr;     // the countdown display, hidden when it is over
    engine::Handle<engine::SceneObject> bar;        // the time bar, shown and animated when it is over
    engine::Handle<engine::SceneObject> plane;      // kept for the scene; nothing reads it
    bool played = false;                            // the bar's animation has been started

protected:
    void onStart() override;
    void onFrame() override;

private:
    bool startLogged_ = false;
};

}  // namespace Skyrig
