// Fuzz target: any bytes handed to the WAV reader are a clip within its limits or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/audio/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto wav = engine::parseWav(std::span<const std::uint8_t>(data, size), error);
    if (!wav) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // What comes out is what the header promised, within the reader's limits.
    if (wav->channels != 1 && wav->channels != 2) std::abort();
    if (wav->sampleRate < static_cast<int>(engine::kMinWavSampleRate) ||
        wav->sampleRate > static_cast<int>(engine::kMaxWavSampleRate)) std::abort();
    if (wav->samples.size() % static_cast<std::size_t>(wav->channels) != 0) std::abort();
    if (wav->samples.size() * sizeof(std::int16_t) > 2u * engine::kMaxWavDataBytes) std::abort();
    return 0;
}
