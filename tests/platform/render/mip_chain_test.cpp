// The CPU mipmap chain: level sizes halve down to 1 x 1 (odd sizes rounded down, an odd edge
// averaged with itself), texels average their 2 x 2 block, and transparent texels lend their
// colour to nothing.
#include "platform/render/mip_chain.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {
using engine::PixelImage;

PixelImage solid(int w, int h, std::array<std::uint8_t, 4> rgba) {
    PixelImage p{w, h, {}};
    for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), rgba.begin(), rgba.end());
    return p;
}

TEST(MipChain, HalvesDownToOneTexel) {
    const auto levels = engine::mipChain(solid(5, 3, {10, 20, 30, 255}));
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].width, 2);
    EXPECT_EQ(levels[0].height, 1);
    EXPECT_EQ(levels[1].width, 1);
    EXPECT_EQ(levels[1].height, 1);
    EXPECT_EQ(levels[1].rgba, (std::vector<std::uint8_t>{10, 20, 30, 255}));
    EXPECT_EQ(engine::mipChain(solid(1024, 1024, {1, 1, 1, 1})).size(), 10u);
    EXPECT_TRUE(engine::mipChain(solid(1, 1, {1, 1, 1, 1})).empty());
    EXPECT_TRUE(engine::mipChain(PixelImage{}).empty());
    EXPECT_TRUE(engine::mipChain(PixelImage{2, 2, {1, 2, 3}}).empty()) << "pixels that do not fill the size";
}

TEST(MipChain, AveragesBlocksWeightingColourByAlpha) {
    // One 2 x 2 block: opaque white, opaque black, and two transparent red texels.
    PixelImage block{2, 2, {255, 255, 255, 255, 0, 0, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0}};
    const auto levels = engine::mipChain(block);
    ASSERT_EQ(levels.size(), 1u);
    // Grey from the opaque two only, half covered: no red creeps in from the clear texels.
    EXPECT_EQ(levels[0].rgba, (std::vector<std::uint8_t>{128, 128, 128, 128}));
    // Wholly transparent blocks keep the plain average of their colour.
    const auto clear = engine::mipChain(solid(2, 2, {200, 100, 0, 0}));
    EXPECT_EQ(clear[0].rgba, (std::vector<std::uint8_t>{200, 100, 0, 0}));
}

}  // namespace
