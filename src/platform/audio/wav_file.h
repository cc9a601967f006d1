#pragma once
// RIFF/WAVE files as the game ships them: uncompressed PCM, 8 or 16 bits, mono or stereo.
// Anything else is refused with a reason, never guessed at. Samples come out as signed
// 16-bit, interleaved (left, right for stereo), whatever the file's width.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 0;     // frames per second
    int channels = 0;       // 1 or 2
    int bitsPerSample = 0;  // as stored in the file: 8 or 16
    std::vector<std::int16_t> samples;

    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// The largest sample data a clip may hold: a few minutes of CD-quality stereo. Files that
// declare more are refused before anything is allocated for them.
inline constexpr std::uint32_t kMaxWavDataBytes = 32u * 1024u * 1024u;
// Sample rates outside this range are a damaged header, not a real recording.
inline constexpr std::uint32_t kMinWavSampleRate = 4000;
inline constexpr std::uint32_t kMaxWavSampleRate = 192000;

// Empty, with `error` saying why, when the bytes are not a clip we can play.
std::optional<WavData> parseWav(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
