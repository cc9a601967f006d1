#pragma once
// Ogg Vorbis files, the form the game ships its sounds in (the build encodes them): one
// stream, mono or stereo, decoded whole by libvorbisfile into signed 16-bit samples,
// interleaved, as WAV clips come out. The sample count is the stream's own, exact to the
// frame, so a looping clip loops where it was cut. Anything else (a chain of streams, more
// channels, a damaged page) is refused with a reason, and no length is decoded before it
// is checked against the same limits WAV clips have.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"

namespace engine {

struct VorbisData {
    int sampleRate = 0;  // frames per second
    int channels = 0;    // 1 or 2
    std::vector<std::int16_t> samples;

    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Whether the bytes begin as an Ogg file does (its first page's capture pattern).
bool looksLikeOgg(std::span<const std::uint8_t> bytes);

// Empty, with `error` saying why, when the bytes are not a clip we can play or would decode to
// more than `maxSampleBytes` of 16-bit samples.
std::optional<VorbisData> decodeOggVorbis(std::span<const std::uint8_t> bytes, std::string& error,
                                          std::size_t maxSampleBytes = kMaxWavDataBytes);

}  // namespace engine
