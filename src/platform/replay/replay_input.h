#pragma once
// The input source of a replay: before each frame the runner takes the next recorded frame
// (advance), gives the engine its frame time, and the frame's input poll reads back what the
// game read then, with the screen it had. Once the frames run out it reads nothing.
#include "platform/replay/run_file.h"

namespace engine {

class ReplayInput : public InputSource {
public:
    explicit ReplayInput(const Run& run) : frames_(run), holdsPointer_(run.header.holdsPointer) {}

    // The next frame; false once there is none.
    bool advance();
    float frameTime() const { return current_.dt; }
    std::uint64_t framesLeft() const { return frames_.left(); }

    void read(RawInput& out, float unscaledDeltaTime) override;
    bool holdsPointer() const override { return holdsPointer_; }

private:
    RunFrames frames_;
    RunFrame current_;
    bool have_ = false;
    bool holdsPointer_ = false;
};

}  // namespace engine
