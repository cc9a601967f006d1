/*
 * Passes each read to the wrapped source first, then encodes what it returned with the frame time
 * and screen, from start() until stop() or the frame limit.
 */
#include "platform/replay/recording_input.h"

#include "platform/core/screen.h"

namespace engine {

void RecordingInput::start(RunHeader header) {
    header_ = std::move(header);
    // Built from header_, as header has been moved from.
    encoder_ = FrameEncoder(header_.input, header_.screen);
    encoder_.reserve(kReservedBytes);
    recording_ = true;
}

void RecordingInput::read(RawInput& out, float unscaledDeltaTime) {
    if (source_) source_->read(out, unscaledDeltaTime);
    if (!recording_ || tooLong()) return;
    frame_.dt = unscaledDeltaTime;
    frame_.input = out;
    frame_.screen = RunScreen{Screen::width(), Screen::height(), Screen::dpi()};
    encoder_.add(frame_);
}

}  // namespace engine
