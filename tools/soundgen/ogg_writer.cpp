#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace soundgen {

namespace {

// One logical stream per file; a fixed serial number keeps the bytes the same from run to run.
constexpr int kStreamSerial = 0x536b79;
constexpr int kChunkFrames = 4096;

// libvorbis's encoder state, made and torn down in the order the library asks for.
class Encoder {
public:
    Encoder(int sampleRate, float quality) {
        vorbis_info_init(&info_);
        ok_ = vorbis_encode_init_vbr(&info_, 1, sampleRate, quality) == 0;
        vorbis_comment_init(&comment_);
        if (!ok_) return;
        vorbis_comment_add_tag(&comment_, "ENCODER", "skyrig_soundgen");
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kStreamSerial);
    }
    ~Encoder() {
        if (ok_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool ok() const { return ok_; }

    // The three header packets, each on pages of its own as the format wants.
    void writeHeaders() {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) keep(page);
    }

    // An empty span ends the stream.
    void feed(const float* samples, int count) {
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, count);
            std::transform(samples, samples + count, buffer[0], [](float s) { return std::clamp(s, -1.f, 1.f); });
        }
        vorbis_analysis_wrote(&dsp_, count);
        drain();
    }

    const std::string& bytes() const { return bytes_; }

private:
    void drain() {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                // Pages go out as they fill; the packet that ends the stream sends out the last.
                while (ogg_stream_pageout(&stream_, &page) != 0) keep(page);
            }
        }
    }
    void keep(const ogg_page& page) {
        bytes_.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        bytes_.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }

    bool ok_ = false;
    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    std::string bytes_;
};

}  // namespace

bool writeOggVorbis(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate, float quality) {
    Encoder encoder(sampleRate, quality);
    if (!encoder.ok()) return false;
    encoder.writeHeaders();
    for (std::size_t at = 0; at < samples.size(); at += kChunkFrames) {
        const auto count = static_cast<int>(std::min<std::size_t>(kChunkFrames, samples.size() - at));
        encoder.feed(samples.data() + at, count);
    }
    encoder.feed(nullptr, 0);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(encoder.bytes().data(), static_cast<std::streamsize>(encoder.bytes().size()));
    return static_cast<bool>(file);
}

}  // namespace soundgen
