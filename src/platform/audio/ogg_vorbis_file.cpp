/*
 * Turns an Ogg Vorbis stream held in memory into interleaved signed 16-bit samples, or returns
 * nothing and puts the reason in the error text. The bytes pass a row of gates: the signature, a
 * walk over the pages, the open, then stream count, channels, rate and length. Only after these is
 * the sample buffer allocated and filled. The page walk works on libogg's own copy of the bytes,
 * while libvorbisfile reads the caller's bytes through callbacks that share one read position.
 */
#include "platform/audio/ogg_vorbis_file.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/log.h"

namespace engine {

namespace {

// The bytes as the file libvorbisfile reads through its callbacks: seekable, so it finds the
// stream's length (and any chained stream after it) before the first sample is decoded.
struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    // Stays within 0..bytes.size(): reads are capped at what is left and seeks outside are
    // refused, so the subtraction in readMemory cannot wrap.
    std::size_t at = 0;
};

// Follows fread: the result counts whole items, not bytes. With 10 bytes left and items of 4, it
// copies 8, returns 2 and leaves the last 2 unread.
std::size_t readMemory(void* to, std::size_t size, std::size_t count, void* source) {
    auto& file = *static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (file.bytes.size() - file.at) / size);
    std::memcpy(to, file.bytes.data() + file.at, items * size);
    file.at += items * size;
    return items;
}

// Seeking to exactly the end is allowed, since the library goes there and asks for the position to
// learn the file's size. A refused seek leaves the position as it was.
int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& file = *static_cast<MemoryFile*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file.at)
                                                  : static_cast<ogg_int64_t>(file.bytes.size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(file.bytes.size())) return -1;
    file.at = static_cast<std::size_t>(to);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

// Walks the pages as libogg reads them: the bytes must be whole pages whose checksums hold,
// the last one ending the stream. (libvorbisfile plays a file cut or damaged in its last pages
// up to the last good one, which for a looping clip would move its loop point.) Empty when
// they are; else why not.
std::string checkPages(std::span<const std::uint8_t> bytes) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::string why;
    if (!buffer) {
        why = "too large to read";
    } else {
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
        std::size_t at = 0;
        bool ended = false;
        ogg_page page;
        // A positive n is the size of a whole page, a negative one the count of bytes skipped to
        // find the next, and 0 means no further page fits. Pages of 58 and 4000 bytes in a
        // 4100-byte file leave at = 4058, reported below as 42 stray bytes.
        for (long n; why.empty() && (n = ogg_sync_pageseek(&sync, &page)) != 0; at += static_cast<std::size_t>(n < 0 ? -n : n)) {
            // The message is built before the loop adds to the offset, so it names where the
            // damage begins. Each good page overwrites the end flag, which leaves the last page's
            // answer.
            if (n < 0) why = concat("damaged: no whole Ogg page at byte ", at);
            else ended = ogg_page_eos(&page) != 0;
        }
        if (why.empty() && at < bytes.size()) why = concat("ends in ", bytes.size() - at, " byte(s) of no whole Ogg page");
        if (why.empty() && !ended) why = "cut short: no page ends the stream";
    }
    ogg_sync_clear(&sync);
    return why;
}

const char* openFailure(int code) {
    switch (code) {
        case OV_ENOTVORBIS: return "no Vorbis stream in the file";
        case OV_EVERSION: return "a Vorbis version this decoder does not know";
        case OV_EBADHEADER: return "damaged Vorbis headers";
        case OV_EREAD: return "cut short before its headers end";
        default: return "not an Ogg Vorbis file";
    }
}

// Opened and cleared in one place: ov_clear only after an open that worked.
class VorbisFile {
public:
    explicit VorbisFile(std::span<const std::uint8_t> bytes) : memory_{bytes} {
        // No close callback: the bytes belong to the caller and must outlive this object.
        const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
        openResult_ = ov_open_callbacks(&memory_, &file_, nullptr, 0, callbacks);
    }
    ~VorbisFile() {
        if (openResult_ == 0) ov_clear(&file_);
    }
    // The library keeps the address of memory_, so a copy would go on reading through the first
    // object.
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    int openResult() const { return openResult_; }
    OggVorbis_File& get() { return file_; }

private:
    MemoryFile memory_;
    OggVorbis_File file_{};
    int openResult_ = -1;
};

}  // namespace

bool looksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<VorbisData> decodeOggVorbis(std::span<const std::uint8_t> bytes, std::string& error,
                                          std::size_t maxSampleBytes) {
    if (!looksLikeOgg(bytes)) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    if (std::string why = checkPages(bytes); !why.empty()) {
        error = std::move(why);
        return std::nullopt;
    }
    VorbisFile vorbis(bytes);
    if (vorbis.openResult() != 0) {
        error = openFailure(vorbis.openResult());
        return std::nullopt;
    }
    OggVorbis_File& file = vorbis.get();
    if (ov_streams(&file) != 1) {
        error = concat("a chain of ", ov_streams(&file), " streams (one only)");
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, 0);
    if (!info || (info->channels != 1 && info->channels != 2)) {
        error = concat("unsupported channel count ", info ? info->channels : 0, " (mono or stereo only)");
        return std::nullopt;
    }
    if (info->rate < static_cast<long>(kMinWavSampleRate) || info->rate > static_cast<long>(kMaxWavSampleRate)) {
        error = concat("implausible sample rate ", info->rate, " Hz");
        return std::nullopt;
    }
    // The length comes from the last page that is whole; a damaged one is found there too.
    const ogg_int64_t frames = ov_pcm_total(&file, 0);
    if (frames < 0) {
        error = "damaged: its length cannot be read";
        return std::nullopt;
    }
    if (frames == 0) {
        error = "holds no samples";
        return std::nullopt;
    }
    const auto channels = static_cast<std::size_t>(info->channels);
    // Dividing the limit avoids a product that could overflow. For 32 MiB in stereo it allows
    // 33554432 / 4 = 8388608 frames, about 190 seconds at 44100 Hz.
    if (static_cast<std::uint64_t>(frames) > maxSampleBytes / (channels * sizeof(std::int16_t))) {
        error = concat(frames, " frames of ", channels, " channel(s) are over the limit of ", maxSampleBytes, " bytes");
        return std::nullopt;
    }

    VorbisData out;
    out.sampleRate = static_cast<int>(info->rate);
    out.channels = info->channels;
    out.samples.resize(static_cast<std::size_t>(frames) * channels);
    auto* to = reinterpret_cast<char*>(out.samples.data());
    const std::size_t wanted = out.samples.size() * sizeof(std::int16_t);
    const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    std::size_t got = 0;
    while (got < wanted) {
        int section = 0;
        // Never more than the room left, so the decoder cannot write past the buffer. One call may
        // return far less than asked, hence the loop.
        const int chunk = static_cast<int>(std::min<std::size_t>(wanted - got, 1 << 16));
        const long n = ov_read(&file, to + got, chunk, bigEndian, 2, 1, &section);
        if (n == 0) break;
        // A gap in the data is reported as a negative result too; going on past it would shorten
        // the clip and shift what follows.
        if (n < 0) {
            error = concat("damaged after ", got / (channels * sizeof(std::int16_t)), " of ", frames, " frames");
            return std::nullopt;
        }
        got += static_cast<std::size_t>(n);
    }
    // The buffer was sized in advance and zero-filled, so accepting a short decode would leave
    // silence at the end of the clip.
    if (got < wanted) {
        error = concat("ends after ", got / (channels * sizeof(std::int16_t)), " of the ", frames, " frames it declares");
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
