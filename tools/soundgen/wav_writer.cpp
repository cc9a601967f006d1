/*
 * Assembles the whole WAV file in memory, a 44-byte header and then the samples, and writes it in
 * one go. The sizes in the header come from the sample count before any sample is converted, so
 * nothing has to be patched afterwards.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soundgen {

namespace {
void putU16(std::vector<char>& out, std::uint32_t v) {
    // Low byte first, as WAV requires on any machine: 0x1234 becomes 0x34, 0x12.
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void putU32(std::vector<char>& out, std::uint32_t v) {
    putU16(out, v & 0xffff);
    putU16(out, v >> 16);
}
void putTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, 1);  // mono
    putU32(out, static_cast<std::uint32_t>(sampleRate));
    putU32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    putU16(out, 2);
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within -32767..32767, so the 16-bit cast cannot wrap;
        // 0.5 becomes 16384.
        const long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
        putU16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace soundgen
