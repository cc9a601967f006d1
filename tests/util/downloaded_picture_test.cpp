// A downloaded picture as the image it holds, and the pictures kept once decoded: the same
// body from the same address gives the same picture again, and a new body there is decoded
// anew, never answered with the picture kept from before.
#include "util/downloaded_picture.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace {

engine::PixelImage plain(int width, std::uint8_t shade) {
    engine::PixelImage p;
    p.width = width;
    p.height = 2;
    p.rgba.assign(static_cast<std::size_t>(width) * 2 * 4, shade);
    return p;
}

engine::WebResult answerWith(const engine::PixelImage& picture) {
    testing_support::TempDir dir;
    EXPECT_TRUE(engine::writePng((dir / "p.png").string(), picture));
    const std::string bytes = testing_support::readBytes(dir / "p.png");
    engine::WebResult r;
    r.answered = true;
    r.status = 200;
    r.body.assign(bytes.begin(), bytes.end());
    return r;
}

TEST(DownloadedPictureTest, KeptPicturesAnswerOnlyTheSameBodyFromTheSameAddress) {
    engine::LogMute quiet;
    const engine::PixelImage grey = plain(3, 120), white = plain(5, 255);
    const engine::WebResult greyAnswer = answerWith(grey), whiteAnswer = answerWith(white);
    const std::string address = "https://promo.example/bubble.png";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "decoded" : "kept");
        const auto first = Skyrig::downloadedPicture(greyAnswer, address);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->width, 3);
        EXPECT_EQ(first->rgba, grey.rgba);
    }
    const auto changed = Skyrig::downloadedPicture(whiteAnswer, address);
    ASSERT_TRUE(changed) << "a new picture at the same address";
    EXPECT_EQ(changed->width, 5);
    EXPECT_EQ(changed->rgba, white.rgba);
    const auto elsewhere = Skyrig::downloadedPicture(greyAnswer, "https://promo.example/other.png");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->rgba, grey.rgba);

    engine::WebResult damaged = greyAnswer;
    damaged.body.resize(damaged.body.size() / 2);
    EXPECT_FALSE(Skyrig::downloadedPicture(damaged, address)) << "a cut body is not the kept picture";
    engine::WebResult failed = greyAnswer;
    failed.status = 404;
    EXPECT_FALSE(Skyrig::downloadedPicture(failed, address)) << "a failed request gives no picture";
}

}  // namespace
