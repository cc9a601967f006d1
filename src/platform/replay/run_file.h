#pragma once
// A run as a file: an 8-byte mark ("SKYRUN" and the format's version), the size and CRC-32 of
// the body, then the body deflated with zlib. The body is the header, then the frames
// (frame_coder.h). docs/runs.md gives the whole layout.
//
// A run file is input from outside: readRun checks all of it before anything plays it (the
// mark, the sizes, the checksum, every field, every frame, the limits in run.h) and answers
// a reason for the first thing that is wrong; it never reads past what it was given.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/replay/frame_coder.h"
#include "platform/replay/run.h"

namespace engine {

inline constexpr std::uint8_t kRunFormatVersion = 1;

// The whole file for a header and its block of frames (FrameEncoder::block, the encoder started
// from the header's input and screen).
std::vector<std::uint8_t> encodeRun(const RunHeader& header, std::span<const std::uint8_t> frames, std::uint64_t frameCount);
std::vector<std::uint8_t> encodeRun(const Run& run);

// The run in `bytes`, checked; empty with `error` saying what is wrong.
std::optional<Run> readRun(std::span<const std::uint8_t> bytes, std::string& error);
// The same from a file (refused unread when larger than kMaxRunFileBytes).
std::optional<Run> readRunFile(const std::filesystem::path& path, std::string& error);
// Writes `bytes` to `path` whole or not at all: a temporary file beside it, flushed to the
// disk, then renamed over it. False, with `error`, when it could not.
bool writeRunFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);

// The frames of a checked run, one by one.
class RunFrames {
public:
    explicit RunFrames(const Run& run);
    // The next frame; false after the last.
    bool next(RunFrame& frame);
    std::uint64_t left() const { return left_; }

private:
    FrameDecoder decoder_;
    std::uint64_t left_;
};

}  // namespace engine
