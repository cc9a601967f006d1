// Level of detail: the pixel scale of a view, the on-screen size of a length, and the level an
// object of a given size is drawn with (the simplest level that still allows it).
#include "platform/render/detail_level.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using engine::DetailLevel;

TEST(DetailLevel, PixelScaleFollowsTheFieldOfViewAndTheViewportHeight) {
    // 60 degrees on 720 pixels: a unit at distance one is 360 / tan(30 degrees) pixels.
    EXPECT_NEAR(engine::pixelsPerUnitAtUnitDistance(60.f, 720), 360.f / std::tan(engine::kDeg2Rad * 30.f), 1e-3f);
    EXPECT_NEAR(engine::pixelsPerUnitAtUnitDistance(60.f, 1440), 2.f * engine::pixelsPerUnitAtUnitDistance(60.f, 720), 1e-3f);
    EXPECT_NEAR(engine::pixelsPerUnitAtUnitDistance(90.f, 720), 360.f, 1e-3f);
    // A ring of radius 9 at 600: about 9.4 pixels; right at the eye it is not infinite.
    EXPECT_NEAR(engine::pixelsAt(9.f, 600.f, 623.5f), 9.35f, 0.01f);
    EXPECT_FLOAT_EQ(engine::pixelsAt(9.f, 0.f, 623.5f), 9.f * 623.5f);
}

TEST(DetailLevel, LargestScaleIsTheLongestAxis) {
    EXPECT_FLOAT_EQ(engine::largestScale(glm::scale(engine::Mat4(1.f), engine::Vec3(2, -7, 3))), 7.f);
    EXPECT_FLOAT_EQ(engine::largestScale(glm::translate(engine::Mat4(1.f), engine::Vec3(50, 0, 0))), 1.f);
}

TEST(DetailLevel, TheSimplestLevelThatAllowsTheSizeIsChosen) {
    const std::vector<DetailLevel> levels = {{48.f, 11}, {16.f, 12}};
    struct Case {
        float pixels;
        std::uint32_t mesh;
    };
    const Case cases[] = {
        {500.f, 7}, {48.1f, 7},  // larger than every level allows: the full mesh
        {48.f, 11}, {20.f, 11}, {16.1f, 11},
        {16.f, 12}, {3.f, 12},   {0.f, 12},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::chooseDetail(7, levels, c.pixels), c.mesh) << c.pixels << " pixels";
    EXPECT_EQ(engine::chooseDetail(7, {}, 0.f), 7u) << "a mesh without levels is always itself";
}

}  // namespace
