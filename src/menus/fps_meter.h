#pragma once
// A frames-per-second label. The rate shown is 1 over a smoothed frame time that moves a tenth
// of the way to each frame's scaled time, starting from 0: the first frame shows ten times the
// real rate, and at a steady rate the error falls below 10 percent from the 23rd frame on. With
// the game slowed down it shows the rate of game time (0.3 speed: about 3.3 times the real one).
//
// The label is hidden while showFpsMeter is false; the F3 key switches it.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class FPSMeter : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    static constexpr float kSmoothing = 0.1f;

    bool showFpsMeter = true;
    engine::Handle<engine::Text> fpsMeter;
    float deltaTime = 0.f;  // smoothed frame time, seconds

protected:
    void onFrame() override;
};

}  // namespace Skyrig
