// The PNG decoder: a picture comes back pixel for pixel; one over the size limit, one that is
// not a PNG and one cut short are refused with the reason.
#include "platform/net/image_decoding.h"

#include <gtest/gtest.h>

#include "platform/render/png_file.h"
#include "support/temp_dir.h"

namespace {

TEST(ImageDecoding, DecodesAPngAndRefusesTheRest) {
    testing_support::TempDir dir;
    engine::PixelImage picture;
    picture.width = 3;
    picture.height = 2;
    picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_TRUE(engine::writePng((dir / "p.png").string(), picture));
    const std::string bytes = testing_support::readBytes(dir / "p.png");
    const std::vector<std::uint8_t> png(bytes.begin(), bytes.end());

    std::string error;
    auto decoded = engine::decodeImage(png, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->rgba, picture.rgba);

    EXPECT_FALSE(engine::decodeImage(png, error, 2));
    EXPECT_NE(error.find("over the limit of 2"), std::string::npos) << error;
    const std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    EXPECT_FALSE(engine::decodeImage(text, error));
    EXPECT_EQ(error, "not a PNG picture");
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + 40);
    EXPECT_FALSE(engine::decodeImage(cut, error));
    EXPECT_NE(error.find("damaged PNG"), std::string::npos) << error;
}

}  // namespace
