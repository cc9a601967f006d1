// The frame's draw list: what the camera cannot see (behind it, off to a side, past the end
// of the fog) is left out, what it can see, even in part, is kept; objects of one mesh kind
// end up in one group, in the order they came, and mirrored placements in a group of their own;
// objects wholly nearer than the fog's start form fog-free groups, drawn first, and an object in
// two parts of its own index buffer gives a group for each part that holds triangles.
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
        list.begin(viewProjection(), Vec3(0), 100.f, 300.f);
        EXPECT_EQ(list.add(0, at(c.position), c.radius, {}, {}), c.kept) << c.what;
        EXPECT_EQ(list.culledCount(), c.kept ? 0u : 1u) << c.what;
    }
}

TEST(DrawList, TheScaleOfAnObjectGrowsItsBounds) {
    DrawList list;
    list.begin(viewProjection(), Vec3(0), 100.f, 300.f);
    EXPECT_FALSE(list.add(0, at({0, 0, -8}), 1.f, {}, {}));
    EXPECT_TRUE(list.add(0, at({0, 0, -8}, {1, 1, 10}), 1.f, {}, {}));
}

TEST(DrawList, GroupsOneKindTogetherInOrderAndMirroredApart) {
    DrawList list;
    list.begin(viewProjection(), Vec3(0), 100.f, 300.f);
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

TEST(DrawList, OnlyWhatLiesWhollyWithinTheFogsStartIsFogFree) {
    struct FogCase {
        const char* what;
        Vec3 position;
        float radius;
        bool fogFree;
    };
    const FogCase cases[] = {
        {"near and small", {0, 0, 50}, 1, true},
        {"its centre near, its bounds reaching past the start", {0, 0, 95}, 10, false},
        {"its far side just short of the start", {0, 0, 98}, 1.9f, true},
        {"past the start, before the end", {0, 0, 200}, 1, false},
    };
    for (const FogCase& c : cases) {
        DrawList list;
        list.begin(viewProjection(), Vec3(0), 100.f, 300.f);
        ASSERT_TRUE(list.add(0, at(c.position), c.radius, {}, {})) << c.what;
        list.finish();
        ASSERT_EQ(list.groups().size(), 1u) << c.what;
        EXPECT_EQ(list.groups()[0].fogFree, c.fogFree) << c.what;
    }
}

TEST(DrawList, FogFreeGroupsComeFirstAndKindsSplitByFog) {
    DrawList list;
    list.begin(viewProjection(), Vec3(0), 100.f, 300.f);
    // Kind 3 far, kind 7 near and far, kind 5 near.
    ASSERT_TRUE(list.add(3, at({0, 0, 200}), 1.f, {}, {}));
    ASSERT_TRUE(list.add(7, at({0, 0, 20}), 1.f, {}, {}));
    ASSERT_TRUE(list.add(7, at({0, 0, 250}), 1.f, {}, {}));
    ASSERT_TRUE(list.add(5, at({0, 0, 30}), 1.f, {}, {}));
    list.finish();
    std::vector<std::pair<std::uint32_t, bool>> order;
    for (const auto& g : list.groups()) order.emplace_back(g.mesh, g.fogFree);
    EXPECT_EQ(order, (std::vector<std::pair<std::uint32_t, bool>>{{5, true}, {7, true}, {3, false}, {7, false}}));
}

TEST(DrawList, AnObjectInPartsIsTwoGroupsOnlyWhenItReachesAcrossTheFogsStart) {
    const engine::IndexRange near{9, 0, 600}, rest{9, 600, 300};
    struct PartsCase {
        const char* what;
        engine::IndexRange fogFree, fogged;
        std::vector<engine::IndexRange> parts;  // of the groups, in draw order; buffer 0: the mesh's own
        std::vector<bool> fogFreeGroups;
    };
    const PartsCase cases[] = {
        {"across the start", near, rest, {near, rest}, {true, false}},
        {"all of it near", {9, 0, 900}, {9, 900, 0}, {{}}, {true}},
        {"all of it in the fog", {9, 0, 0}, {9, 0, 900}, {{}}, {false}},
    };
    for (const PartsCase& c : cases) {
        DrawList list;
        list.begin(viewProjection(), Vec3(0), 100.f, 300.f);
        ASSERT_TRUE(list.addInParts(4, at({0, 0, 50}), 200.f, {}, {}, c.fogFree, c.fogged)) << c.what;
        list.finish();
        EXPECT_EQ(list.keptCount(), 1u) << c.what;
        ASSERT_EQ(list.groups().size(), c.parts.size()) << c.what;
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            const engine::DrawGroup& g = list.groups()[i];
            EXPECT_EQ(g.part.buffer, c.parts[i].buffer) << c.what << ", group " << i;
            EXPECT_EQ(g.part.first, c.parts[i].first) << c.what << ", group " << i;
            EXPECT_EQ(g.part.count, c.parts[i].count) << c.what << ", group " << i;
            EXPECT_EQ(g.fogFree, c.fogFreeGroups[i]) << c.what << ", group " << i;
            EXPECT_EQ(g.count, 1u) << c.what << ", group " << i;
        }
    }
    // Culled as a whole object is: behind the camera, neither part is drawn.
    DrawList list;
    list.begin(viewProjection(), Vec3(0), 100.f, 300.f);
    EXPECT_FALSE(list.addInParts(4, at({0, 0, -50}), 1.f, {}, {}, near, rest));
    list.finish();
    EXPECT_TRUE(list.groups().empty());
    EXPECT_EQ(list.culledCount(), 1u);
}

TEST(DrawList, ChunksOfOneMeshShareADrawUnlessTheyReachAcrossTheFogsStart) {
    DrawList list;
    list.begin(viewProjection(), Vec3(0), 100.f, 300.f);
    // Two across the start, each with a buffer of its own; two wholly in the fog.
    ASSERT_TRUE(list.addInParts(4, at({0, 0, 50}), 200.f, {}, {}, {11, 0, 60}, {11, 60, 30}));
    ASSERT_TRUE(list.addInParts(4, at({0, 0, 80}), 200.f, {}, {}, {12, 0, 30}, {12, 30, 60}));
    ASSERT_TRUE(list.addInParts(4, at({0, 0, 150}), 20.f, {}, {}, {13, 0, 0}, {13, 0, 90}));
    ASSERT_TRUE(list.addInParts(4, at({0, 0, 200}), 20.f, {}, {}, {14, 0, 0}, {14, 0, 90}));
    list.finish();
    std::vector<std::pair<unsigned, std::size_t>> groups;  // buffer and instances
    for (const auto& g : list.groups()) groups.emplace_back(g.part.buffer, g.count);
    EXPECT_EQ(groups, (std::vector<std::pair<unsigned, std::size_t>>{{11, 1}, {12, 1}, {0, 2}, {11, 1}, {12, 1}}));
    EXPECT_EQ(list.keptCount(), 4u);
}

}  // namespace
