#pragma once
// A bot's finger for the on-screen buttons: a tap is a touch that begins over the button's
// centre in one frame and ends there in the next, as a person's quick tap is. The UI takes
// it like any other press, so a button that is covered or not usable is not pressed.
#include "platform/core/handle.h"
#include "platform/input/input_state.h"
#include "platform/ui/button.h"

namespace Skyrig {

class ButtonTapper {
public:
    // The finger a tap uses; the flying finger of the ring bot is 0.
    static constexpr int kFingerId = 1;

    // Starts a tap on `button` (a tap under way is finished first). False when the button has
    // no rectangle on a canvas to aim at.
    bool tap(engine::Button& button);
    // Adds this frame's touch of the tap, if one is under way.
    void read(engine::RawInput& out);
    bool busy() const { return phase_ != Phase::Idle; }

private:
    enum class Phase { Idle, Down, Up };
    Phase phase_ = Phase::Idle;
    engine::Vec2 at_{0};
};

// The button on the active object of that name, when it is usable; null otherwise.
engine::Button* usableButtonNamed(const char* name);

}  // namespace Skyrig
