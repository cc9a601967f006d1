#pragma once
// Writes Ogg Vorbis files, the form the game ships its sounds in: a tenth of the bytes of
// 16-bit PCM, decoded by the audio layer into the same number of samples.
#include <filesystem>
#include <vector>

namespace soundgen {

// Samples in -1..1 (clipped outside), mono, at `quality` (Vorbis's VBR scale, -0.1 to 1).
// The same samples give the same bytes. False if encoding fails or the file cannot be written.
bool writeOggVorbis(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate, float quality);

}  // namespace soundgen
