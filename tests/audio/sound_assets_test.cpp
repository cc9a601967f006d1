// The six named sounds the build synthesizes: there, encoded as the audio layer plays them,
// the music looping without a click once decoded, and the same bytes on every run of the
// generator.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/ogg_vorbis_file.h"
#include "platform/core/asset_roots.h"

namespace {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::VorbisData readSound(const std::string& name) {
    auto path = engine::findAsset("sounds/" + name + ".ogg");
    if (!path) ADD_FAILURE() << name << " is not in the asset folders";
    std::string error;
    auto sound = path ? engine::decodeOggVorbis(readBytes(*path), error) : std::nullopt;
    if (!sound) ADD_FAILURE() << name << ": " << error;
    return sound ? *sound : engine::VorbisData{};
}

double seconds(const engine::VorbisData& w) { return static_cast<double>(w.frameCount()) / w.sampleRate; }

TEST(SoundAssets, TheNamedSoundsAreEncodedClips) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    for (const Case& c : {Case{"Theme", 20, 40}, Case{"Button", 0.01, 0.5}, Case{"Tin", 0.2, 2},
                          Case{"Tin2", 0.2, 2}, Case{"Boom", 0.5, 4}, Case{"Whoosh", 0.3, 1.5}}) {
        SCOPED_TRACE(c.name);
        const engine::VorbisData w = readSound(c.name);
        EXPECT_TRUE(w.sampleRate == 44100 || w.sampleRate == 22050) << w.sampleRate;
        EXPECT_GE(seconds(w), c.minSeconds);
        EXPECT_LE(seconds(w), c.maxSeconds);
        const auto loudest = std::max_element(w.samples.begin(), w.samples.end(),
                                              [](int a, int b) { return std::abs(a) < std::abs(b); });
        ASSERT_NE(loudest, w.samples.end());
        EXPECT_GT(std::abs(*loudest), 8000) << "audible";
        EXPECT_LT(std::abs(*loudest), 32767) << "not clipped";
        EXPECT_TRUE(engine::AudioClip::load(c.name)) << "found by name";
        if (std::string(c.name) != "Theme") {
            // A one-shot starts and ends at silence, so it neither clicks in nor out. (The
            // encoding leaves a little noise on the first sample, far under the attack after it.)
            EXPECT_LT(std::abs(w.samples.front()), 1500);
            EXPECT_LT(std::abs(w.samples.back()), 300);
        }
    }
}

TEST(SoundAssets, TheMusicLoopsWithoutAClickOrAGap) {
    const engine::VorbisData w = readSound("Theme");
    ASSERT_EQ(w.channels, 1);
    const auto& s = w.samples;
    ASSERT_GT(s.size(), 1000u);
    // Second differences measure how sharply the wave bends; a click at the loop point
    // would bend it far more sharply than the music itself ever does.
    auto bend = [&](std::size_t i) {  // around s[i], indices taken round the loop
        const std::size_t n = s.size();
        return std::abs(s[(i + n - 1) % n] - 2 * s[i % n] + s[(i + 1) % n]);
    };
    std::vector<int> inner;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) inner.push_back(bend(i));
    std::nth_element(inner.begin(), inner.begin() + inner.size() * 99 / 100, inner.end());
    const int p99 = inner[inner.size() * 99 / 100];
    EXPECT_LE(bend(0), p99);
    EXPECT_LE(bend(s.size() - 1), p99);

    // The music plays right up to the loop point: no silence before it starts over.
    const std::size_t tail = static_cast<std::size_t>(0.1 * w.sampleRate);
    double energy = 0;
    for (std::size_t i = s.size() - tail; i < s.size(); ++i) energy += static_cast<double>(s[i]) * s[i];
    EXPECT_GT(std::sqrt(energy / tail), 500.0);
}

TEST(SoundAssets, TheGeneratorWritesTheSameBytesEveryTime) {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyrig-soundgen-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string tool = std::string(SKYRIG_BINARY_DIR) + "/tools/soundgen/skyrig_soundgen";
    ASSERT_EQ(std::system(("\"" + tool + "\" \"" + dir.string() + "\"").c_str()), 0);
    for (const char* name : {"Theme", "Button", "Tin", "Tin2", "Boom", "Whoosh"}) {
        SCOPED_TRACE(name);
        auto built = engine::findAsset(std::string("sounds/") + name + ".ogg");
        ASSERT_TRUE(built);
        EXPECT_TRUE(readBytes(dir / (std::string(name) + ".ogg")) == readBytes(*built));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
