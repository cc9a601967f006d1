/*
 * Turns the bytes of a RIFF/WAVE file into 16-bit samples in one forward walk over its chunks. The
 * format chunk has to come first: it is validated as soon as it is read, and the data chunk relies
 * on it for frame size and sample width. The walk ends at the first data chunk, whether that is
 * decoded or refused. A refusal writes its reason to the caller's error string and returns empty;
 * success leaves that string untouched.
 */
#include "platform/audio/wav_file.h"

#include <cstring>

#include "platform/core/log.h"

namespace engine {

namespace {

// Shifts put the low byte first whatever the host's byte order, and need no alignment: the bytes
// 0x44 0xAC give 0xAC44, which is 44100.
std::uint16_t readU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t readU32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before its shift; left as it is, it would promote to int,
    // and a top byte of 128 or more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

constexpr std::uint16_t kFormatPcm = 1;

bool checkFormat(const Format& f, std::string& error) {
    if (f.tag != kFormatPcm) {
        error = concat("not uncompressed PCM (format tag ", f.tag, ")");
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = concat("unsupported channel count ", f.channels, " (mono or stereo only)");
        return false;
    }
    if (f.bits != 8 && f.bits != 16) {
        error = concat("unsupported sample width of ", f.bits, " bits (8 or 16 only)");
        return false;
    }
    if (f.sampleRate < kMinWavSampleRate || f.sampleRate > kMaxWavSampleRate) {
        error = concat("implausible sample rate ", f.sampleRate, " Hz");
        return false;
    }
    // Also keeps blockAlign above zero for the division in parseWav: after the checks above it can
    // only pass as 1, 2 or 4, for example 2 * (16 / 8) = 4 for 16-bit stereo.
    if (f.blockAlign != f.channels * (f.bits / 8)) {
        error = concat("block size ", f.blockAlign, " does not match ", f.channels, " channel(s) of ", f.bits, " bits");
        return false;
    }
    return true;
}

}  // namespace

std::optional<WavData> parseWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !tagIs(bytes.data(), "RIFF") || !tagIs(bytes.data() + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::size_t at = 12;
    // Chunks follow each other, each padded to an even length; unknown ones (LIST, fact...)
    // are skipped. The sizes are the file's own claims, so every one is checked against what
    // is really there before it is used.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* head = bytes.data() + at;
        const std::uint32_t size = readU32(head + 4);
        const std::size_t body = at + 8;
        // Cannot wrap below zero, since the loop condition has made sure that the 8 header bytes
        // are there.
        const std::size_t available = bytes.size() - body;
        if (tagIs(head, "fmt ")) {
            // 16 bytes cover the fields read below, the last being bits at offset 14. A longer
            // chunk is accepted and its extra bytes are ignored.
            if (size < 16 || size > available) {
                error = concat("format chunk of ", size, " bytes is damaged or truncated");
                return std::nullopt;
            }
            const std::uint8_t* p = bytes.data() + body;
            format = Format{readU16(p), readU16(p + 2), readU32(p + 4), readU16(p + 12), readU16(p + 14)};
            if (!checkFormat(*format, error)) return std::nullopt;
        } else if (tagIs(head, "data")) {
            if (!format) {
                error = "sample data comes before the format chunk";
                return std::nullopt;
            }
            if (size > kMaxWavDataBytes) {
                error = concat("sample data of ", size, " bytes is over the limit of ", kMaxWavDataBytes, " bytes");
                return std::nullopt;
            }
            if (size > available) {
                error = concat("truncated: the data chunk declares ", size, " bytes but the file holds ", available);
                return std::nullopt;
            }
            // A partial frame at the end cannot be played; it is dropped.
            const std::size_t frames = size / format->blockAlign;
            if (frames == 0) {
                error = "no samples";
                return std::nullopt;
            }
            WavData out;
            out.sampleRate = static_cast<int>(format->sampleRate);
            out.channels = format->channels;
            out.bitsPerSample = format->bits;
            // Counts single samples, not frames: 10 bytes of 16-bit stereo make 2 whole frames, so
            // 4 samples, and the last 2 bytes are not read.
            const std::size_t count = frames * format->channels;
            out.samples.resize(count);
            const std::uint8_t* p = bytes.data() + body;
            // The 8-bit branch spreads the values over the 16-bit range: 0 becomes -32768, 128
            // becomes 0 and 255 becomes 32512.
            if (format->bits == 8) {
                // 8-bit WAV samples are unsigned, centred on 128.
                for (std::size_t i = 0; i < count; ++i)
                    out.samples[i] = static_cast<std::int16_t>((static_cast<int>(p[i]) - 128) * 256);
            } else {
                for (std::size_t i = 0; i < count; ++i)
                    out.samples[i] = static_cast<std::int16_t>(readU16(p + 2 * i));
            }
            return out;
        }
        // An odd size adds one pad byte: a 5-byte chunk whose body starts at 20 puts the next
        // header at 26.
        const std::size_t next = body + static_cast<std::size_t>(size) + (size & 1u);
        // The first test catches a sum that wrapped where size_t has 32 bits, which could send the
        // walk backwards for ever.
        if (next <= at || next > bytes.size()) break;
        at = next;
    }
    error = format ? "truncated: no data chunk" : "truncated: no format chunk";
    return std::nullopt;
}

}  // namespace engine
