// The frame's draw list: what the camera cannot see (behind it, off to a side, past the end
// of the fog) is left out, what it can see, even in part, is kept; objects of one mesh kind
// end up in one group, in the order they came, and mirrored placements in a group of their own.
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {
using engine::DrawList;
using engine::Mat4;
using engine::Vec3;

// A camera at the origin looking along +z, 60 degrees high, 16:9, 0.3 to 1000.
Mat4 viewProjection() { return glm::perspectiveLH_NO(glm::radians(60.f), 16.f / 9.f, 0.3f, 1000.f); }
Mat4 at(Vec3 p, Vec3 scale = Vec3(1)) { return glm::scale(glm::translate(Mat4(1.f), p), scale); }

TEST(DrawList, CullsWhatCannotBeSeen) {
    struct CullCase {
        const char* what;
        Vec3 position;
        float radius;
        bool kept;
    };
    const CullCase cases[] = {
        {"straight ahead", {0, 0, 50}, 1, true},
        {"behind the camera", {0, 0, -50}, 1, false},
        {"behind, but big enough to reach round it", {0, 0, -5}, 10, true},
        {"far off to the left", {-200, 0, 50}, 1, false},
        {"just off the left edge, its bounds still in view", {-52, 0, 50}, 5, true},
        {"above the top", {0, 100, 50}, 1, false},
        {"past the fog's end", {0, 0, 400}, 1, false},
        {"its centre past the fog, its bounds reaching back into it", {0, 0, 310}, 20, true},
    };
    for (const CullCase& c : cases) {
        DrawList list;
        list.begin(viewProjection(), Vec3(0), 300.f);
        EXPECT_EQ(list.add(0, at(c.position), c.radius, {}, {}), c.kept) << c.what;
        EXPECT_EQ(list.culledCount(), c.kept ? 0u : 1u) << c.what;
    }
}

TEST(DrawList, TheScaleOfAnObjectGrowsItsBounds) {
    DrawList list;
    list.begin(viewProjection(), Vec3(0), 300.f);
    EXPECT_FALSE(list.add(0, at({0, 0, -8}), 1.f, {}, {}));
    EXPECT_TRUE(list.add(0, at({0, 0, -8}, {1, 1, 10}), 1.f, {}, {}));
}

TEST(DrawList, GroupsOneKindTogetherInOrderAndMirroredApart) {
    DrawList list;
    list.begin(viewProjection(), Vec3(0), 300.f);
    // Kinds 7, 3, 7, 3, 7 with a mirrored 7 among them; colours' red channel numbers them.
    const struct {
        std::uint32_t mesh;
        bool mirrored;
    } objects[] = {{7, false}, {3, false}, {7, true}, {7, false}, {3, false}, {7, false}};
    for (std::size_t i = 0; i < std::size(objects); ++i) {
        Vec3 scale = objects[i].mirrored ? Vec3(-1, 1, 1) : Vec3(1);
        ASSERT_TRUE(list.add(objects[i].mesh, at({0, 0, 20}, scale), 1.f, {static_cast<float>(i), 0, 0}, {}));
    }
    list.finish();
    ASSERT_EQ(list.groups().size(), 3u);
    const auto& g = list.groups();
    EXPECT_EQ(g[0].mesh, 3u);
    EXPECT_FALSE(g[0].mirrored);
    EXPECT_EQ(g[0].count, 2u);
    EXPECT_EQ(g[1].mesh, 7u);
    EXPECT_FALSE(g[1].mirrored);
    EXPECT_EQ(g[1].count, 3u);
    EXPECT_EQ(g[2].mesh, 7u);
    EXPECT_TRUE(g[2].mirrored);
    EXPECT_EQ(g[2].count, 1u);
    std::vector<float> order;
    for (const auto& inst : list.instances()) order.push_back(inst.color.x);
    EXPECT_EQ(order, (std::vector<float>{1, 4, 0, 3, 5, 2}));
    for (const auto& group : g) EXPECT_EQ(group.first + group.count <= list.instances().size(), true);
}

}  // namespace
