// Ogg Vorbis files: a clip comes out with the stream's own length, rate and channels and the
// shape of what was encoded; chains, other codecs, more channels, damage and clips over the
// limit are refused with a reason; a clip's bytes are told apart from WAV by their content.
#include "platform/audio/ogg_vorbis_file.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void appendPage(Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// `frames` frames of a sine of `hz` per channel (a different one in each), encoded whole.
Bytes encodeSine(int channels, int rate, long frames, double hz = 440.0, int serial = 1) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        ADD_FAILURE() << "the encoder takes no " << channels << " channel(s) at " << rate << " Hz";
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    Bytes out;
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& h : headers) ogg_stream_packetin(&stream, &h);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(frames));
    for (int c = 0; c < channels; ++c)
        for (long i = 0; i < frames; ++i)
            buffer[c][i] = static_cast<float>(0.5 * std::sin(2 * M_PI * hz * (c + 1) * static_cast<double>(i) / rate));
    vorbis_analysis_wrote(&dsp, static_cast<int>(frames));
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// An Ogg stream whose one packet is no Vorbis header: a file of another codec.
Bytes oggOfAnotherCodec() {
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    unsigned char head[19] = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1};
    ogg_packet packet{};
    packet.packet = head;
    packet.bytes = sizeof head;
    packet.b_o_s = 1;
    packet.e_o_s = 1;
    ogg_stream_packetin(&stream, &packet);
    Bytes out;
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);
    ogg_stream_clear(&stream);
    return out;
}

// The pages before the last one: whole, but none of them ends the stream.
Bytes withoutLastPage(const Bytes& file) {
    for (std::size_t i = file.size() - 4; i > 0; --i)
        if (std::equal(file.begin() + static_cast<std::ptrdiff_t>(i), file.begin() + static_cast<std::ptrdiff_t>(i) + 4, "OggS"))
            return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(i));
    return {};
}

TEST(OggVorbisFile, DecodesTheStreamsLengthRateAndShape) {
    struct Case {
        int channels, rate;
        long frames;
    };
    for (const Case c : {Case{1, 22050, 22050}, Case{2, 44100, 12345}, Case{1, 8000, 777}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channel(s) at " << c.rate << " Hz, " << c.frames << " frames");
        std::string error;
        const auto clip = engine::decodeOggVorbis(encodeSine(c.channels, c.rate, c.frames), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->sampleRate, c.rate);
        ASSERT_EQ(clip->frameCount(), static_cast<std::size_t>(c.frames)) << "exact to the frame";
        // Each channel its own sine, in place: lossy, but within a few percent of full scale
        // (a frame out of step would be far off).
        double error2 = 0, signal2 = 0;
        for (long i = 0; i < c.frames; ++i)
            for (int ch = 0; ch < c.channels; ++ch) {
                const double want = 0.5 * 32767 * std::sin(2 * M_PI * 440.0 * (ch + 1) * static_cast<double>(i) / c.rate);
                const double got = clip->samples[static_cast<std::size_t>(i * c.channels + ch)];
                error2 += (got - want) * (got - want);
                signal2 += want * want;
            }
        EXPECT_LT(std::sqrt(error2 / signal2), 0.1);
    }
}

TEST(OggVorbisFile, RefusesEverythingElseSayingWhy) {
    const Bytes good = encodeSine(1, 22050, 4000);
    // Ten seconds: several pages of samples after the headers' own.
    const Bytes longer = encodeSine(1, 22050, 220500);
    Bytes cut(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(longer.size() * 3 / 4));
    Bytes damaged = longer;
    for (std::size_t i = damaged.size() * 7 / 8; i < damaged.size() * 7 / 8 + 40; ++i) damaged[i] ^= 0x5a;
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes chain = good;
    const Bytes second = encodeSine(1, 44100, 4000, 440.0, 2);
    chain.insert(chain.end(), second.begin(), second.end());
    struct Case {
        const char* label;
        Bytes file;
        std::size_t limit;
        std::string reason;  // part of the error text
    };
    const std::vector<Case> cases = {
        {"empty", {}, engine::kMaxWavDataBytes, "not an Ogg file"},
        {"a WAV file", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, engine::kMaxWavDataBytes, "not an Ogg file"},
        {"only the capture pattern", Bytes{'O', 'g', 'g', 'S'}, engine::kMaxWavDataBytes, "ends in 4 byte(s) of no whole Ogg page"},
        {"a byte after the last page", trailing, engine::kMaxWavDataBytes, "ends in 1 byte(s) of no whole Ogg page"},
        {"another codec", oggOfAnotherCodec(), engine::kMaxWavDataBytes, "no Vorbis stream"},
        {"three channels", encodeSine(3, 22050, 1000), engine::kMaxWavDataBytes, "unsupported channel count 3"},
        {"a chain of two streams", chain, engine::kMaxWavDataBytes, "a chain of 2 streams"},
        {"cut in a page", cut, engine::kMaxWavDataBytes, "of no whole Ogg page"},
        {"cut after a page", withoutLastPage(longer), engine::kMaxWavDataBytes, "cut short: no page ends the stream"},
        {"a page damaged", damaged, engine::kMaxWavDataBytes, "damaged: no whole Ogg page at byte"},
        // 4000 frames of 2 bytes: one byte short is over.
        {"over the limit", good, 7999, "4000 frames of 1 channel(s) are over the limit of 7999 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(engine::decodeOggVorbis(c.file, error, c.limit));
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error was: " << error;
    }
    std::string error;
    EXPECT_TRUE(engine::decodeOggVorbis(good, error, 8000)) << "exactly at the limit: " << error;
}

TEST(OggVorbisFile, AClipsBytesAreToldApartByTheirContent) {
    std::string error;
    const auto clip = engine::AudioClip::fromBytes("Chime", encodeSine(2, 22050, 500), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "Chime");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frameCount(), 500u);
    EXPECT_DOUBLE_EQ(clip->length(), 500.0 / 22050);
    // Ogg's capture pattern sends a damaged file to the Vorbis decoder, whose reason it gets.
    EXPECT_FALSE(engine::AudioClip::fromBytes("Broken", Bytes{'O', 'g', 'g', 'S', 0}, error));
    EXPECT_NE(error.find("of no whole Ogg page"), std::string::npos) << error;
}

}  // namespace
