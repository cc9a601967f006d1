#pragma once
// The frames of a run as bytes, each written against the frame before it (the first against
// the state the game started from): most of a frame is as it was, so a frame is a mask of what
// changed and then only that. A number that moved is written as its step when it lies on a grid
// (sixteenths of a pixel for the pointer and fingers, tenths of a millisecond for the frame
// time, as a window's frames are timed), else as the bits that differ from the number before;
// a finger's position is written against where the last one plus its movement puts it. Every
// value comes back bit for bit.
#include <cstdint>
#include <vector>

#include "platform/replay/byte_stream.h"
#include "platform/replay/run.h"

namespace engine {

class FrameEncoder {
public:
    FrameEncoder(const InputCarry& start, RunScreen screen);
    void add(const RunFrame& frame, std::vector<std::uint8_t>& out);

private:
    RunFrame previous_;
};

class FrameDecoder {
public:
    FrameDecoder(const InputCarry& start, RunScreen screen);
    // The next frame into `frame`; false, with the reader failed, when it is damaged or out of
    // the limits a frame keeps (finite readings, a frame time in [0, 1] s, a screen of sane size).
    bool next(ByteReader& in, RunFrame& frame);

private:
    RunFrame previous_;
};

}  // namespace engine
