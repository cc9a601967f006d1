// The UI batch: quads in order, runs of one texture merged into one draw command, and fully
// transparent quads left out.
#include "platform/render/ui_batch.h"

#include <gtest/gtest.h>

namespace {
using engine::UiBatch;
using engine::Vec2;

const std::array<Vec2, 4> kCorners = {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};

TEST(UiBatch, MergesRunsOfOneTextureIntoOneCommand) {
    UiBatch b;
    const std::uint32_t atlas = UiBatch::kAtlasTexture, sprite = 4;
    for (std::uint32_t t : {atlas, atlas, sprite, sprite, atlas}) b.quad(kCorners, kCorners, {1, 1, 1, 1}, t);
    b.quad(kCorners, kCorners, {1, 1, 1, 0}, sprite);  // invisible: nothing added, no new command
    ASSERT_EQ(b.quadCount(), 5u);
    ASSERT_EQ(b.commands().size(), 3u);
    EXPECT_EQ(b.commands()[0].texture, atlas);
    EXPECT_EQ(b.commands()[0].indexCount, 12u);
    EXPECT_EQ(b.commands()[1].texture, sprite);
    EXPECT_EQ(b.commands()[1].firstIndex, 12u);
    EXPECT_EQ(b.commands()[1].indexCount, 12u);
    EXPECT_EQ(b.commands()[2].firstIndex, 24u);
    EXPECT_EQ(b.commands()[2].indexCount, 6u);
    for (std::uint32_t i : b.indices()) EXPECT_LT(i, b.vertices().size());
    b.clear();
    EXPECT_EQ(b.quadCount(), 0u);
    EXPECT_TRUE(b.commands().empty());
}

}  // namespace
