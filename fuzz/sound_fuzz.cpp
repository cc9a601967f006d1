// Fuzz target: any bytes handed to the sound readers (Ogg Vorbis when they begin as Ogg does,
// WAV otherwise, as a clip's file is told apart) are a clip within their limits or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/audio/ogg_vorbis_file.h"
#include "platform/audio/wav_file.h"

namespace {

// What comes out is what the header promised, within the readers' limits.
template <typename Sound>
void checkSound(const Sound& sound) {
    if (sound.channels != 1 && sound.channels != 2) std::abort();
    if (sound.sampleRate < static_cast<int>(engine::kMinWavSampleRate) ||
        sound.sampleRate > static_cast<int>(engine::kMaxWavSampleRate)) std::abort();
    if (sound.samples.size() % static_cast<std::size_t>(sound.channels) != 0) std::abort();
    if (sound.samples.size() * sizeof(std::int16_t) > 2u * engine::kMaxWavDataBytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    if (engine::looksLikeOgg(bytes)) {
        // A small limit keeps each input quick: a stream that declares more is refused unread.
        const auto sound = engine::decodeOggVorbis(bytes, error, 4u * 1024u * 1024u);
        if (sound) checkSound(*sound);
        else if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const auto wav = engine::parseWav(bytes, error);
    if (wav) checkSound(*wav);
    else if (error.empty()) std::abort();
    return 0;
}
