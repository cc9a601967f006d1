// WAV files: the forms the game plays come in exactly, everything else is refused with a
// reason, and no declared size is trusted before it is checked.
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as RIFF files store numbers, and drops anything above bit 15. That
// lets put32 hand over either half of its value.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
// Low half before high half keeps the whole value little-endian: 0x12345678 goes out as 78 56 34
// 12.
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so a shorter tag must be padded with spaces,
// as "fmt " is.
void putTag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// The defaults describe a file the parser accepts, so a bad case need only change the field it is
// about. Braced initialisers fill the fields in this order.
struct Fmt {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    int blockAlign = -1;  // -1: the right one
};

Bytes fmtChunk(const Fmt& f) {
    Bytes b;
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, f.tag);
    put16(b, f.channels);
    put32(b, f.rate);
    // Bytes in one frame: 16-bit stereo gives 2 * 16 / 8 = 4. An overriding blockAlign also goes
    // into the byte rate below, so the two fields still agree and only the frame size is wrong.
    const std::uint16_t align =
        f.blockAlign >= 0 ? static_cast<std::uint16_t>(f.blockAlign) : static_cast<std::uint16_t>(f.channels * f.bits / 8);
    put32(b, f.rate * align);
    put16(b, align);
    put16(b, f.bits);
    return b;
}

// A data chunk; `declared` overrides the size the header claims.
Bytes dataChunk(const Bytes& payload, std::int64_t declared = -1) {
    Bytes b;
    putTag(b, "data");
    // The 64-bit parameter leaves -1 free to mean "the real size" while any 32-bit size, even
    // 0xFFFFFFF0, can still be declared. No pad byte follows the payload here, so an odd-sized one
    // belongs at the end of the file.
    put32(b, declared >= 0 ? static_cast<std::uint32_t>(declared) : static_cast<std::uint32_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

Bytes chunk(const char* tag, const Bytes& payload) {
    Bytes b;
    putTag(b, tag);
    // The declared size leaves out the pad byte. A three-byte LIST declares 3 but takes 12 bytes
    // with its header, so a reader that skips only the declared size misses the next tag by one.
    put32(b, static_cast<std::uint32_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    if (payload.size() % 2) b.push_back(0);  // chunks are padded to an even length
    return b;
}

Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    putTag(body, "WAVE");
    for (auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    putTag(b, "RIFF");
    // Counts from the WAVE tag onwards, which is the file's length less the 8 bytes of tag and
    // size.
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes le16(std::initializer_list<int> samples) {
    Bytes b;
    // Going through int16_t keeps the two's complement bits: -1000 becomes 0xFC18, stored as 18
    // FC.
    for (int s : samples) put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    return b;
}

struct GoodCase {
    const char* label;
    Bytes file;
    int channels;
    int bits;
    int rate;
    // Interleaved and 16-bit whatever the file's width: an 8-bit value v is expected as (v - 128)
    // * 256, so 255 gives 32512 and 129 gives 256.
    std::vector<std::int16_t> samples;
};

TEST(WavFile, ReadsTheFormsTheGameShips) {
    Fmt mono8{1, 1, 8000, 8};
    Fmt stereo16{1, 2, 44100, 16};
    const std::vector<GoodCase> cases = {
        // 8-bit samples are unsigned around 128.
        {"8-bit mono", riff({fmtChunk(mono8), dataChunk({0, 128, 255})}), 1, 8, 8000, {-32768, 0, 32512}},
        {"16-bit stereo", riff({fmtChunk(stereo16), dataChunk(le16({1000, -1000, 32767, -32768}))}), 2, 16, 44100,
         {1000, -1000, 32767, -32768}},
        {"odd-sized chunks around the format", riff({chunk("LIST", {1, 2, 3}), fmtChunk(mono8), chunk("fact", {9}),
                                                     dataChunk({128, 129})}),
         1, 8, 8000, {0, 256}},
        // Three bytes of 16-bit stereo hold no whole second frame.
        {"partial last frame dropped", riff({fmtChunk(stereo16), dataChunk({1, 0, 2, 0, 3, 0, 4})}), 2, 16, 44100,
         {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        auto wav = engine::parseWav(c.file, error);
        // Has to be an ASSERT, since the lines below dereference the result.
        ASSERT_TRUE(wav) << error;
        EXPECT_EQ(wav->channels, c.channels);
        EXPECT_EQ(wav->bitsPerSample, c.bits);
        EXPECT_EQ(wav->sampleRate, c.rate);
        EXPECT_EQ(wav->samples, c.samples);
    }
}

struct BadCase {
    const char* label;
    Bytes file;
    std::string reason;  // part of the error text
};

TEST(WavFile, RefusesEverythingElseSayingWhy) {
    Fmt ok{};
    Fmt f32 = ok;
    // The 32-bit width would be refused too; the expected reason names the tag, so the tag has to
    // be checked before the width.
    f32.tag = 3;
    f32.bits = 32;
    Fmt b24 = ok;
    b24.bits = 24;
    Fmt six = ok;
    six.channels = 6;
    Fmt slow = ok;
    slow.rate = 0;
    Fmt misaligned = ok;
    // A 16-bit mono frame takes 2 bytes, so 3 cannot be right.
    misaligned.blockAlign = 3;
    Bytes ten = le16({1, 2, 3, 4, 5});
    Bytes cutFmt = riff({fmtChunk(ok)});
    // The chunk still declares 16 bytes but only 10 remain: the bit depth, the block size and half
    // of the byte rate are gone.
    cutFmt.resize(cutFmt.size() - 6);
    // Both "over the limit" cases also declare more than the ten bytes present, so they pin the
    // limit check ahead of the truncation check.
    const std::vector<BadCase> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"another format", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {"float samples", riff({fmtChunk(f32), dataChunk(ten)}), "not uncompressed PCM (format tag 3)"},
        {"24-bit", riff({fmtChunk(b24), dataChunk(ten)}), "unsupported sample width of 24 bits"},
        {"six channels", riff({fmtChunk(six), dataChunk(ten)}), "unsupported channel count 6"},
        {"no sample rate", riff({fmtChunk(slow), dataChunk(ten)}), "implausible sample rate 0 Hz"},
        {"block size that fits no frame", riff({fmtChunk(misaligned), dataChunk(ten)}), "block size 3"},
        {"format chunk cut short", cutFmt, "format chunk"},
        {"data before format", riff({dataChunk(ten), fmtChunk(ok)}), "before the format chunk"},
        {"no data", riff({fmtChunk(ok)}), "no data chunk"},
        {"no format", riff({chunk("LIST", {1, 2})}), "no format chunk"},
        {"data of no whole frame", riff({fmtChunk(ok), dataChunk({7})}), "no samples"},
        {"truncated", riff({fmtChunk(ok), dataChunk(ten, 1000)}), "truncated: the data chunk declares 1000 bytes"},
        {"huge declared size", riff({fmtChunk(ok), dataChunk(ten, 0xFFFFFFF0u)}), "over the limit"},
        {"just over the limit", riff({fmtChunk(ok), dataChunk(ten, engine::kMaxWavDataBytes + 1)}), "over the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(engine::parseWav(c.file, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error was: " << error;
        // The clip constructor path refuses it the same way.
        std::string clipError;
        EXPECT_EQ(engine::AudioClip::fromBytes(c.label, c.file, clipError), nullptr);
        // The whole text must match, so fromBytes has to pass on the parser's reason without
        // adding the clip's name.
        EXPECT_EQ(clipError, error);
    }
}

class WavFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyrig-wav-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real directory name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string& name, const Bytes& bytes) {
        auto p = dir / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the path is returned.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    std::filesystem::path dir;
};

TEST_F(WavFileOnDisk, LoadsAClipNamedAfterItsFile) {
    std::string error;
    auto clip = engine::AudioClip::loadFile(write("Chirp.wav", riff({fmtChunk({1, 2, 22050, 16}), dataChunk(le16({1, 2, 3, 4}))})), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "Chirp");
    EXPECT_EQ(clip->channels(), 2);
    // Frames, not samples: four samples over two channels make 2, and the length in seconds is
    // frames over the rate.
    EXPECT_EQ(clip->frameCount(), 2u);
    EXPECT_DOUBLE_EQ(clip->length(), 2.0 / 22050);
}

TEST_F(WavFileOnDisk, RefusesAHugeFileWithoutReadingIt) {
    // A valid header on a sparse file far over the limit: refused from its size alone.
    auto p = write("Huge.wav", riff({fmtChunk({}), dataChunk(le16({1, 2}))}));
    // The header still declares 4 data bytes, so only the size on disk can bring on the limit
    // error. The ull suffix keeps the product from overflowing an int.
    std::filesystem::resize_file(p, 4ull * 1024 * 1024 * 1024);
    std::string error;
    EXPECT_EQ(engine::AudioClip::loadFile(p, error), nullptr);
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
}

TEST_F(WavFileOnDisk, AMissingFileIsAnError) {
    std::string error;
    // The directory exists and only the file is absent, so the failure comes from opening it, not
    // from parsing.
    EXPECT_EQ(engine::AudioClip::loadFile(dir / "Nothing.wav", error), nullptr);
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
