#pragma once
// Writes 16-bit PCM mono WAV files, the form the game's audio layer reads.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

// Samples in -1..1 (clipped outside), rounded to 16 bits. False if the file cannot be written.
bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

}  // namespace soundgen
