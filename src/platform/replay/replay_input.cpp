/*
 * Plays back decoded frames: advance() must succeed before read() copies a frame's input to the
 * caller and applies its recorded screen size and dpi.
 */
#include "platform/replay/replay_input.h"

#include "platform/core/screen.h"

namespace engine {

bool ReplayInput::advance() {
    have_ = frames_.next(current_);
    return have_;
}

void ReplayInput::read(RawInput& out, float) {
    if (!have_) {
        out.touches.clear();
        out.keysHeld.clear();
        return;
    }
    out = current_.input;
    Screen::setSize(current_.screen.width, current_.screen.height);
    Screen::setDpi(current_.screen.dpi);
}

}  // namespace engine
