#pragma once
// A sound the game plays: PCM samples held in memory, shared by every source that plays it.
// Clips are immutable once loaded, so sharing them needs no care.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // The clip NAME from sounds/NAME.ogg (or else sounds/NAME.wav) in the asset folders, loaded
    // once and then shared. Null, after one error line per name, when it is missing or not a
    // clip we play.
    static std::shared_ptr<const AudioClip> load(const std::string& name);
    // An Ogg Vorbis or WAV file or its bytes (told apart by their first bytes, not the file's
    // name); null with `error` set when they are not a clip we play.
    static std::shared_ptr<const AudioClip> loadFile(const std::filesystem::path& path, std::string& error);
    static std::shared_ptr<const AudioClip> fromBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                      std::string& error);
    // Samples made in memory (signed 16-bit, interleaved); channels 1 or 2.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
