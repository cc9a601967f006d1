// The picture decoder: PNG and JPEG come back at their size, told apart by their bytes; files
// that declare a huge picture are refused from the header, and damaged, cut or foreign files
// are refused with the reason. The PngSuite runs whole. Decoding keeps to its memory budget:
// a picture that needs more is refused, and chunks that claim a gigabyte cost nothing.
#include "platform/net/image_decoding.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <functional>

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
        EXPECT_FALSE(engine::decodeImage(c.bytes, error, engine::DecodeLimits{.maxSide = c.maxSide}));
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

// --- The memory budget ------------------------------------------------------------------------

// A chunk of `type` with `data`, its length as given (a lie when it differs from the data's).
Bytes chunk(const char* type, const Bytes& data, std::uint32_t claimedLength) {
    Bytes c(8);
    putBig32(c, 0, claimedLength);
    std::memcpy(c.data() + 4, type, 4);
    c.insert(c.end(), data.begin(), data.end());
    c.resize(c.size() + 4);
    putBig32(c, c.size() - 4, crc32(c.data() + 4, c.size() - 8));
    return c;
}

// A real 4 x 4 PNG with `chunks` put in right after its IHDR.
Bytes pngWith(const std::vector<Bytes>& chunks) {
    engine::PixelImage small;
    small.width = small.height = 4;
    small.rgba.assign(64, 120);
    Bytes png = pngBytes(small);
    Bytes out(png.begin(), png.begin() + 33);  // signature and IHDR
    for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
    out.insert(out.end(), png.begin() + 33, png.end());
    return out;
}

// How much more memory the process held at its peak while `body` ran, in KiB, measured in a
// child of its own so the test's own peak does not hide it.
long peakGrowthKiB(const std::function<void()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        body();
        getrusage(RUSAGE_SELF, &after);
        const long growth = after.ru_maxrss - before.ru_maxrss;
        if (write(fds[1], &growth, sizeof growth) != static_cast<ssize_t>(sizeof growth)) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    long growth = -1;
    if (read(fds[0], &growth, sizeof growth) != static_cast<ssize_t>(sizeof growth)) growth = -1;
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return growth;
}

TEST(ImageDecodingBudget, ChunksThatClaimAGigabyteCostNothing) {
    // The chunks libpng reads into a buffer of their length: text of three kinds, palettes,
    // calibrations, scales, and chunks it does not know, safe to copy or not.
    const char* types[] = {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL", "iCCP", "eXIf", "juNk", "juNK"};
    for (const char* type : types) {
        SCOPED_TRACE(type);
        const Bytes png = pngWith({chunk(type, Bytes(16, 'a'), 0x40000000u)});
        std::string error;
        bool decoded = true;
        const long growth = peakGrowthKiB([&] { decoded = engine::decodeImage(png, error).has_value(); });
        EXPECT_GE(growth, 0);
        EXPECT_LT(growth, 16 * 1024) << "KiB more at the peak";
        // The file ends inside the chunk: a refusal that says so, not an allocation.
        EXPECT_FALSE(engine::decodeImage(png, error));
        EXPECT_NE(error.find("damaged PNG"), std::string::npos) << error;
    }
}

TEST(ImageDecodingBudget, AncillaryChunksBeyondTheBudgetAreSkippedAndThePictureComesBack) {
    const Bytes big = pngWith({chunk("tEXt", Bytes(300 * 1024, 'a'), 300 * 1024)});
    std::vector<Bytes> many;
    for (int i = 0; i < 200; ++i) many.push_back(chunk("tEXt", bytesOf("Comment\0" + std::to_string(i)), 0));
    for (Bytes& c : many) putBig32(c, 0, static_cast<std::uint32_t>(c.size() - 12));
    for (Bytes& c : many) putBig32(c, c.size() - 4, crc32(c.data() + 4, c.size() - 8));
    struct Case {
        const char* what;
        Bytes png;
        std::size_t maxBytes;
    };
    const Case cases[] = {
        {"a text of 300 KiB under a budget of 512 KiB", big, 512 * 1024},
        {"a text of 300 KiB under the default budget", big, engine::kPictureBudgetBytes},
        {"200 texts", pngWith(many), engine::kPictureBudgetBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto image = engine::decodeImage(c.png, error, engine::DecodeLimits{.maxBytes = c.maxBytes});
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 4);
        EXPECT_EQ(image->rgba[0], 120);
    }
}

TEST(ImageDecodingBudget, PicturesThatNeedMoreThanTheBudgetAreRefusedFromTheirHeader) {
    engine::PixelImage square;
    square.width = square.height = 256;
    square.rgba.assign(256 * 256 * 4, 77);
    const Bytes png256 = pngBytes(square);
    const std::size_t pixels256 = 256 * 256 * 4;
    const Bytes progressive = bytesOf(testing_support::jpegBytes(512, 512, 90, true));
    const Bytes baseline = bytesOf(testing_support::jpegBytes(512, 512, 90, false));
    const std::size_t pixels512 = 512 * 512 * 4;
    struct Case {
        const char* what;
        Bytes bytes;
        std::size_t maxBytes;
        bool decodes;
        std::string errorPart;
    };
    const Case cases[] = {
        {"a PNG of 4096 x 4096", pngDeclaring(4096, 4096), engine::kPictureBudgetBytes, false,
         "PNG of 4096 x 4096 needs 65568 KiB, over the 8192 KiB a picture may take"},
        {"a PNG of 2048 x 2048", pngDeclaring(2048, 2048), engine::kPictureBudgetBytes, false, "over the 8192 KiB"},
        {"a JPEG of 4096 x 4096", jpegDeclaring(4096, 4096), engine::kPictureBudgetBytes, false,
         "JPEG of 4096 x 4096 needs 65536 KiB, over the 8192 KiB"},
        {"a PNG of the feed's largest size", png256, engine::kPictureBudgetBytes, true, ""},
        {"a PNG with room for its pixels alone", png256, pixels256, false, "PNG of 256 x 256 needs"},
        // A progressive JPEG keeps every coefficient of the picture; a baseline one a few rows.
        {"a progressive JPEG whose coefficients do not fit", progressive, pixels512 + 512 * 1024, false,
         "JPEG of 512 x 512 needs"},
        {"a baseline JPEG in the same budget", baseline, pixels512 + 512 * 1024, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto image = engine::decodeImage(c.bytes, error, engine::DecodeLimits{.maxBytes = c.maxBytes});
        EXPECT_EQ(image.has_value(), c.decodes) << error;
        if (!c.decodes) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
    // What a refusal from the header costs.
    const Bytes huge = pngDeclaring(4096, 4096);
    std::string error;
    const long growth = peakGrowthKiB([&] { (void)engine::decodeImage(huge, error); });
    EXPECT_GE(growth, 0);
    EXPECT_LT(growth, 4 * 1024) << "KiB more at the peak";
}

// Budgets from too small for the pixels to enough for everything: each refuses with the budget's
// reason or decodes the whole picture, among the refusals are budgets with room for the pixels
// but not for libpng's rows and inflate state, and the largest decodes.
TEST(ImageDecodingBudget, EveryBudgetRefusesCleanlyOrDecodes) {
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "straight");
        const std::filesystem::path suite = std::filesystem::path(SKYRIG_TESTDATA_DIR) / "pngsuite";
        Bytes png;
        if (interlaced) {
            if (!std::filesystem::is_directory(suite)) continue;
            png = bytesOf(testing_support::readBytes(suite / "basi6a16.png"));  // 32 x 32, 16-bit RGBA, Adam7
        } else {
            engine::PixelImage ramp;
            ramp.width = ramp.height = 32;
            for (int i = 0; i < 32 * 32 * 4; ++i) ramp.rgba.push_back(static_cast<std::uint8_t>(i * 7));
            png = pngBytes(ramp);
        }
        std::string error;
        const auto whole = engine::decodeImage(png, error);
        ASSERT_TRUE(whole) << error;
        constexpr std::size_t kPixels = 32 * 32 * 4 + 32 * sizeof(void*);
        int refusedWithRoomForPixels = 0;
        bool largestDecoded = false;
        for (std::size_t budget = kPixels - 1024; budget <= kPixels + 96 * 1024; budget += 256) {
            auto image = engine::decodeImage(png, error, engine::DecodeLimits{.maxBytes = budget});
            largestDecoded = image.has_value();
            if (image) {
                EXPECT_EQ(image->rgba, whole->rgba) << budget;
                continue;
            }
            EXPECT_NE(error.find("a picture may take"), std::string::npos) << budget << ": " << error;
            if (budget > kPixels + 4096) ++refusedWithRoomForPixels;
        }
        EXPECT_GT(refusedWithRoomForPixels, 0);
        EXPECT_TRUE(largestDecoded);
    }
}

}  // namespace
