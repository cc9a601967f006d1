// PNG files: what is written reads back the same, rows from the top; files that are missing
// or not PNGs are error lines and no picture.
#include "platform/render/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace {
namespace fs = std::filesystem;

// Writes pictures to disk and reads them back through a fresh folder per test. The folder name
// carries the process id and the test's name, so tests running side by side do not see each
// other's files, and it is made before the test body and removed after it.
class PngFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("skyrig_png_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code the removal reports failure instead of throwing out of the clean-up.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(PngFileTest, WhatIsWrittenReadsBackRowsFromTheTop) {
    engine::PixelImage image;
    image.width = 3;
    image.height = 2;
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,     // top row: red, green, blue
                  10, 20, 30, 40, 250, 250, 250, 255, 0, 0, 0, 0};  // bottom row
    const std::string path = (dir_ / "a.png").string();
    ASSERT_TRUE(engine::writePng(path, image));
    std::optional<engine::PixelImage> back = engine::readPng(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    // Compared byte for byte: the pixel 10, 20, 30 with alpha 40 would differ if colours were
    // multiplied by alpha on the way.
    EXPECT_EQ(back->rgba, image.rgba);
    EXPECT_EQ(back->at(0, 0), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(back->at(2, 0), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(back->at(0, 1), engine::Color::fromBytes(10, 20, 30, 40));
    EXPECT_EQ(back->at(3, 0), engine::Color(0, 0, 0, 0));  // outside reads transparent
    EXPECT_EQ(back->at(0, -1), engine::Color(0, 0, 0, 0));
}

TEST_F(PngFileTest, BadFilesAreErrorLinesAndNoPicture) {
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(dir_ / "text.png") << "this is not a picture";
    struct Case {
        const char* what;
        fs::path path;
        const char* line;
    };
    const Case cases[] = {
        {"missing", dir_ / "none.png", "cannot read "},
        {"not a PNG", dir_ / "text.png", "not a PNG file: "},
    };
    for (const Case& c : cases) {
        engine::LogCapture logs;
        EXPECT_FALSE(engine::readPng(c.path.string())) << c.what;
        EXPECT_TRUE(logs.containsAt(engine::LogLevel::Error, c.line + c.path.string())) << c.what;
    }
    engine::LogCapture logs;
    EXPECT_FALSE(engine::writePng((dir_ / "no" / "such" / "folder.png").string(), engine::PixelImage{1, 1, {0, 0, 0, 255}}));
    EXPECT_TRUE(logs.containsSubstring("cannot write "));
    // The folder exists here, so it is the picture without pixels that is refused, not the path.
    EXPECT_FALSE(engine::writePng((dir_ / "empty.png").string(), engine::PixelImage{}));
}

}  // namespace
