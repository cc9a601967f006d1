#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "platform/audio/ogg_vorbis_file.h"
#include "platform/audio/wav_file.h"
#include "platform/core/asset_roots.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"

namespace engine {

namespace {
// RIFF headers and the odd metadata chunk on top of the largest sample data we accept (an
// encoded file of that many samples is far smaller).
constexpr std::uintmax_t kMaxClipFileBytes = kMaxWavDataBytes + 64u * 1024u;
// Where a clip's file may be, in the order looked for: the encoded form the build makes first.
constexpr const char* kClipExtensions[] = {".ogg", ".wav"};
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(sampleRate, 1)),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {
    // A stereo clip always holds whole frames.
    if (channels_ == 2 && samples_.size() % 2) samples_.pop_back();
}

std::shared_ptr<const AudioClip> AudioClip::fromBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                      std::string& error) {
    if (looksLikeOgg(bytes)) {
        auto vorbis = decodeOggVorbis(bytes, error);
        if (!vorbis) return nullptr;
        return std::make_shared<const AudioClip>(std::move(name), vorbis->sampleRate, vorbis->channels,
                                                 std::move(vorbis->samples));
    }
    auto wav = parseWav(bytes, error);
    if (!wav) return nullptr;
    return std::make_shared<const AudioClip>(std::move(name), wav->sampleRate, wav->channels, std::move(wav->samples));
}

std::shared_ptr<const AudioClip> AudioClip::loadFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = concat("cannot read: ", ec.message());
        return nullptr;
    }
    // Checked before reading, so a huge file is never pulled into memory.
    if (size > kMaxClipFileBytes) {
        error = concat("file of ", size, " bytes is over the limit of ", kMaxClipFileBytes, " bytes");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read the file";
        return nullptr;
    }
    return fromBytes(path.stem().string(), bytes, error);
}

namespace {
// Frame-loop only, like every scene load that names clips. Failures are kept too, so a missing
// clip costs one error line, not one per source that names it.
ProcessWide<std::map<std::string, std::shared_ptr<const AudioClip>>> g_clips{"engine::g_clips"};
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& name) {
    auto& cache = g_clips.value();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    std::optional<std::filesystem::path> path;
    for (const char* extension : kClipExtensions)
        if (!path) path = findAsset("sounds/" + name + extension);
    if (path) {
        std::string error;
        clip = loadFile(*path, error);
        if (!clip) logError(concat("audio clip \"", name, "\" (", path->string(), "): ", error));
    } else {
        logError(concat("audio clip \"", name, "\" not found: no sounds/", name, ".ogg or .wav in the asset folders"));
    }
    cache.emplace(name, clip);
    return clip;
}

}  // namespace engine
