// The picture decoder: PNG and JPEG come back at their size, told apart by their bytes; files
// that declare a huge picture are refused from the header, and damaged, cut or foreign files
// are refused with the reason. The PngSuite runs whole.
#include "platform/net/image_decoding.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/png_file.h"
#include "support/jpeg_bytes.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes pngBytes(const engine::PixelImage& picture) {
    testing_support::TempDir dir;
    EXPECT_TRUE(engine::writePng((dir / "p.png").string(), picture));
    return bytesOf(testing_support::readBytes(dir / "p.png"));
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void putBig32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A real PNG whose header is rewritten to declare width x height, with a valid checksum, so
// only the size check can stop it.
Bytes pngDeclaring(std::uint32_t width, std::uint32_t height) {
    engine::PixelImage small;
    small.width = small.height = 2;
    small.rgba.assign(16, 200);
    Bytes png = pngBytes(small);
    putBig32(png, 16, width);  // signature 8, length 4, "IHDR" 4
    putBig32(png, 20, height);
    putBig32(png, 29, crc32(png.data() + 12, 17));
    return png;
}

// A real JPEG whose frame header is rewritten to declare width x height.
Bytes jpegDeclaring(std::uint16_t width, std::uint16_t height) {
    Bytes jpeg = bytesOf(testing_support::jpegBytes(8, 8));
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    return jpeg;
}

TEST(ImageDecoding, DecodesPngAndJpegAtTheirSize) {
    engine::PixelImage picture;
    picture.width = 3;
    picture.height = 2;
    picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::string error;
    auto png = engine::decodeImage(pngBytes(picture), error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, 3);
    EXPECT_EQ(png->height, 2);
    EXPECT_EQ(png->rgba, picture.rgba);

    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive JPEG" : "baseline JPEG");
        auto jpeg = engine::decodeImage(bytesOf(testing_support::jpegBytes(40, 24, 95, progressive)), error);
        ASSERT_TRUE(jpeg) << error;
        EXPECT_EQ(jpeg->width, 40);
        EXPECT_EQ(jpeg->height, 24);
        ASSERT_EQ(jpeg->rgba.size(), 40u * 24u * 4u);
        // The ramp runs dark to light from left to right, fully opaque.
        EXPECT_LT(jpeg->rgba[0], 30);
        EXPECT_GT(jpeg->rgba[39 * 4], 225);
        EXPECT_EQ(jpeg->rgba[3], 255);
    }
}

TEST(ImageDecoding, RefusesHugeDamagedAndForeignFiles) {
    engine::PixelImage picture;
    picture.width = picture.height = 16;
    picture.rgba.assign(16 * 16 * 4, 90);
    const Bytes png = pngBytes(picture);
    const Bytes jpeg = bytesOf(testing_support::jpegBytes(64, 64));
    struct Case {
        const char* what;
        Bytes bytes;
        int maxSide;
        std::string errorPart;
    };
    const Case cases[] = {
        {"a PNG over the caller's limit", png, 8, "PNG of 16 x 16 is over the limit of 8"},
        {"a PNG declaring 100000 x 100000", pngDeclaring(100000, 100000), engine::kMaxDecodedSide,
         "PNG of 100000 x 100000 is over the limit of 4096"},
        {"a PNG declaring 4097 x 1", pngDeclaring(4097, 1), engine::kMaxDecodedSide, "over the limit of 4096"},
        {"a JPEG declaring 65000 x 65000", jpegDeclaring(65000, 65000), engine::kMaxDecodedSide,
         "JPEG of 65000 x 65000 is over the limit of 4096"},
        {"a PNG cut short", Bytes(png.begin(), png.begin() + 40), engine::kMaxDecodedSide, "damaged PNG"},
        {"a JPEG cut in its header", Bytes(jpeg.begin(), jpeg.begin() + 30), engine::kMaxDecodedSide, "damaged JPEG"},
        {"a text file", bytesOf("hello world, not a picture"), engine::kMaxDecodedSide, "neither a PNG nor a JPEG"},
        {"nothing", Bytes{}, engine::kMaxDecodedSide, "neither a PNG nor a JPEG"},
        {"a PNG signature alone", Bytes(png.begin(), png.begin() + 8), engine::kMaxDecodedSide, "damaged PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(engine::decodeImage(c.bytes, error, c.maxSide));
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

TEST(ImageDecoding, AJpegCutInItsPixelsStillComesBackWhole) {
    // libjpeg fills what is missing and warns; the picture keeps its declared size, so the
    // sprite cut from it stays in bounds.
    const Bytes jpeg = bytesOf(testing_support::jpegBytes(64, 64));
    std::string error;
    auto cut = engine::decodeImage(Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 2 / 3)), error);
    ASSERT_TRUE(cut) << error;
    EXPECT_EQ(cut->width, 64);
    EXPECT_EQ(cut->rgba.size(), 64u * 64u * 4u);
}

TEST(ImageDecoding, ThePngSuiteDecodesAndItsCorruptFilesAreRefused) {
    const std::filesystem::path suite = std::filesystem::path(SKYRIG_TESTDATA_DIR) / "pngsuite";
    if (!std::filesystem::is_directory(suite)) GTEST_SKIP() << "no PngSuite at " << suite;
    int valid = 0, corrupt = 0;
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(name);
        std::string error;
        const Bytes bytes = bytesOf(testing_support::readBytes(entry.path()));
        auto decoded = engine::decodeImage(bytes, error);
        if (name[0] == 'x') {
            ++corrupt;
            EXPECT_FALSE(decoded);
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++valid;
        ASSERT_TRUE(decoded) << error;
        // The size its IHDR chunk states, read here byte by byte.
        auto big32 = [&](std::size_t at) {
            return static_cast<int>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
        };
        const int width = big32(16), height = big32(20);
        EXPECT_EQ(decoded->width, width);
        EXPECT_EQ(decoded->height, height);
        EXPECT_EQ(decoded->rgba.size(), static_cast<std::size_t>(width * height * 4));
    }
    EXPECT_GT(valid, 100);
    EXPECT_GT(corrupt, 10);
}

}  // namespace
