#pragma once
// The frames of a run as bytes, each written against the frame before it (the first against
// the state the game started from): most of a frame is as it was, so a frame is a mask of what
// changed and then only that. A number that moved is written as its step when it lies on a grid
// (sixteenths of a pixel for the pointer and fingers, tenths of a millisecond for the frame
// time, as a window's frames are timed), else as the bits that differ from the number before;
// the pointer's and a finger's position are written against where the last one plus its
// movement puts it. Every value comes back bit for bit.
//
// Each kind of value goes into a stream of its own (the masks, the frame times, the pointer,
// the keys, the fingers, the other devices), and the block of frames is the streams one after
// another: numbers of one kind side by side are what deflate packs best.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/replay/byte_stream.h"
#include "platform/replay/run.h"

namespace engine {

inline constexpr std::size_t kFrameStreams = 6;

class FrameEncoder {
public:
    FrameEncoder(const InputCarry& start, RunScreen screen);
    // Room in each stream for this many bytes, made once (a steady frame then allocates nothing).
    void reserve(std::size_t bytesPerStream);
    void add(const RunFrame& frame);
    std::uint64_t count() const { return count_; }
    // The frames so far as one block: the number of streams, their sizes, then each stream.
    std::vector<std::uint8_t> block() const;

private:
    RunFrame previous_;
    std::array<std::vector<std::uint8_t>, kFrameStreams> streams_;
    std::uint64_t count_ = 0;
};

class FrameDecoder {
public:
    FrameDecoder(const InputCarry& start, RunScreen screen);
    // The block to read the frames from (it must outlive the decoder); false, with error(),
    // when its layout is damaged.
    bool open(std::span<const std::uint8_t> block);
    // The next frame into `frame`; false, with error(), when it is damaged or out of the
    // limits a frame keeps (finite readings, a frame time in [0, 1] s, a screen of sane size).
    bool next(RunFrame& frame);
    // Every stream was read to its end.
    bool atEnd() const;
    const std::string& error() const { return error_; }

private:
    bool failed(const ByteReader& r);
    RunFrame previous_;
    std::vector<ByteReader> streams_;
    std::string error_;
};

}  // namespace engine
