#pragma once
// The input source a game reads through while its run is recorded: it reads the source it
// wraps (the window's devices, the bot, a script) and, while a run is on, keeps each frame's
// time, input and screen. It changes nothing of what the game reads. The frames are encoded
// as they come into a buffer made for a long game at the start, so a steady frame allocates
// nothing.
#include <cstdint>
#include <vector>

#include "platform/input/input_state.h"
#include "platform/replay/frame_coder.h"
#include "platform/replay/run.h"

namespace engine {

class RecordingInput : public InputSource {
public:
    // Room made in each stream of frames at each start: far more than a long game of a busy
    // player takes.
    static constexpr std::size_t kReservedBytes = 256u << 10;

    void setSource(InputSource* source) { source_ = source; }
    InputSource* source() const { return source_; }

    // A run from the next frame on, from this start (its input and screen are what the first
    // frame is written against).
    void start(RunHeader header);
    // Stops keeping frames; the run so far stays until the next start.
    void stop() { recording_ = false; }
    bool recording() const { return recording_; }

    void read(RawInput& out, float unscaledDeltaTime) override;
    bool holdsPointer() const override { return source_ && source_->holdsPointer(); }

    RunHeader& header() { return header_; }
    const RunHeader& header() const { return header_; }
    // The frames so far as a block (run_file.h: encodeRun).
    std::vector<std::uint8_t> frames() const { return encoder_.block(); }
    std::uint64_t frameCount() const { return encoder_.count(); }
    // Past kMaxRunFrames the run is no longer kept (no run file could hold it).
    bool tooLong() const { return frameCount() >= kMaxRunFrames; }

private:
    InputSource* source_ = nullptr;
    bool recording_ = false;
    RunHeader header_;
    FrameEncoder encoder_{InputCarry{}, RunScreen{}};
    RunFrame frame_;
};

}  // namespace engine
