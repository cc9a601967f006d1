// The ground's detail pattern: made only for sizes it can tile, the same every time, opaque,
// each channel about 0.5 on average with a real spread, its finest features in red and its
// broadest in blue, and no seam where one tile meets the next.
#include "platform/render/detail_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

int value(const engine::PixelImage& p, int x, int y, int channel) {
    const int w = p.width;
    x = ((x % w) + w) % w;  // read across the tile's edges as the texture's repeat does
    y = ((y % w) + w) % w;
    return p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
                  static_cast<std::size_t>(channel)];
}

// The mean step between horizontal neighbours of one channel, over the columns [x0, x1).
double meanStep(const engine::PixelImage& p, int channel, int x0, int x1) {
    double sum = 0;
    long n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = x0; x < x1; ++x, ++n) sum += std::abs(value(p, x + 1, y, channel) - value(p, x, y, channel));
    return sum / static_cast<double>(n);
}

TEST(DetailPattern, OnlyPowersOfTwoFromSixtyFourAreMade) {
    for (int size : {0, -64, 32, 63, 100, 192}) EXPECT_TRUE(engine::detailPattern(size).empty()) << size;
    for (int size : {64, 256}) {
        const engine::PixelImage p = engine::detailPattern(size);
        EXPECT_EQ(p.width, size);
        EXPECT_EQ(p.height, size);
        EXPECT_EQ(p.rgba.size(), static_cast<std::size_t>(size * size * 4));
    }
    EXPECT_EQ(engine::detailPattern(256).rgba, engine::detailPattern(256).rgba) << "the same picture every time";
}

TEST(DetailPattern, ChannelsAreHalfOnAverageSpreadAndFinestInRed) {
    const engine::PixelImage p = engine::detailPattern(256);
    double steps[3];
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        double sum = 0, sum2 = 0;
        const double n = 256.0 * 256.0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const double v = value(p, x, y, c) / 255.0;
                sum += v;
                sum2 += v * v;
            }
        const double mean = sum / n, spread = std::sqrt(sum2 / n - mean * mean);
        EXPECT_NEAR(mean, 0.5, 0.08);
        EXPECT_GT(spread, 0.1) << "a channel that barely varies adds no detail";
        steps[c] = meanStep(p, c, 0, 255);
    }
    EXPECT_GT(steps[0], 2 * steps[1]) << "grain (red) changes faster than the patches (green)";
    EXPECT_GT(steps[1], 2 * steps[2]) << "the patches change faster than the blotches (blue)";
    for (int y = 0; y < 256; ++y) ASSERT_EQ(value(p, 7, y, 3), 255) << "opaque";
}

TEST(DetailPattern, TilesMeetWithoutASeam) {
    // Across the edge (last column to the first, last row to the first) a channel steps no
    // more than it does between neighbours inside.
    const engine::PixelImage p = engine::detailPattern(256);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const double inside = meanStep(p, c, 0, 255);
        EXPECT_LT(meanStep(p, c, 255, 256), 2.0 * inside + 1.0) << "a seam between columns";
        double rows = 0;
        for (int x = 0; x < 256; ++x) rows += std::abs(value(p, x, 0, c) - value(p, x, 255, c));
        EXPECT_LT(rows / 256.0, 2.0 * inside + 1.0) << "a seam between rows";
    }
}

}  // namespace
