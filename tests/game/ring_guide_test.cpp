// The guide to the next ring: hidden while that ring (or another ahead not far beyond it) is on
// the screen, or there is none ahead within reach; otherwise an arrow at the screen's edge, on the side where the ring lies (the
// way round when it is behind the camera), pointing at it, in its colour. The next ring is the
// nearest ahead along z of the rings of the guide's tags. Where nothing is shown it does
// nothing.
#include "game/ring_guide.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/screen.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace {
using engine::Vec2;
using engine::Vec3;

struct GuideRing {
    std::string name, tag;
    Vec3 at;
};

std::string guideScene(const std::vector<GuideRing>& rings, float cameraYaw) {
    std::string s = R"({ "objects": [
  { "name": "Aircraft" },
  { "name": "Camera", "position": [0, 2, -10], "rotation": [0, )" + std::to_string(cameraYaw) + R"(, 0],
    "components": [ { "type": "Camera" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Arrow", "components": [ { "type": "RectTransform", "sizeDelta": [40, 40] },
          { "type": "Image", "sprite": "hud_arrow", "color": [1, 1, 1, 0.9] } ] } ] },
  { "name": "Guide", "components": [ { "type": "RingGuide", "aircraft": "Aircraft", "cam": "Camera", "arrow": "Arrow",
      "reach": 900, "edgeMargin": 60 } ] })";
    for (const GuideRing& r : rings) {
        s += ",\n  { \"name\": \"" + r.name + "\", \"tag\": \"" + r.tag + "\", \"position\": [" + std::to_string(r.at.x) + ", " +
             std::to_string(r.at.y) + ", " + std::to_string(r.at.z) +
             "], \"components\": [ { \"type\": \"MeshRenderer\", \"mesh\": \"ring\", \"color\": [0.95, 0.25, 0.2] } ] }";
    }
    return s + "\n] }";
}

// A window's screen, shown, for the life of a test; headless defaults after it.
struct ShownScreen {
    ShownScreen() {
        engine::Screen::reset();
        engine::Screen::setShown(true);
    }
    ~ShownScreen() { engine::Screen::reset(); }
};

enum class GuideSide { None, Left, Right, Top, Bottom };

struct GuideCase {
    const char* what;
    std::vector<GuideRing> rings;
    const char* target;  // the ring guided to, or null for none
    GuideSide side;           // where the arrow sits and points; None: hidden
    float cameraYaw = 0.f;
};

TEST(RingGuide, PointsAtTheNextRingWhenItIsOffTheScreen) {
    const GuideCase cases[] = {
        {"a ring ahead on the screen", {{"Ahead", "Ring", {0, 0, 100}}}, "Ahead", GuideSide::None},
        {"off to the right", {{"Right", "Ring", {300, 0, 60}}}, "Right", GuideSide::Right},
        {"high above", {{"High", "Ring", {0, 250, 60}}}, "High", GuideSide::Top},
        {"a gold ring below", {{"Low", "bonus", {0, -250, 60}}}, "Low", GuideSide::Bottom},
        {"only rings behind the aircraft", {{"Passed", "Ring", {200, 0, -5}}}, nullptr, GuideSide::None},
        {"beyond reach", {{"Far", "Ring", {300, 0, 950}}}, nullptr, GuideSide::None},
        {"an untagged ring is not one", {{"Deco", "Untagged", {300, 0, 60}}}, nullptr, GuideSide::None},
        {"the nearest along z wins over one on the screen far beyond it",
         {{"Later", "Ring", {0, 0, 320}}, {"Sooner", "Ring", {-300, 0, 50}}}, "Sooner", GuideSide::Left},
        {"a ring on the screen not far beyond the next is one to fly at",
         {{"Later", "Ring", {0, 0, 280}}, {"Sooner", "Ring", {-300, 0, 50}}}, "Sooner", GuideSide::None},
        {"nearest ahead is on the screen: no arrow for the one after",
         {{"Sooner", "Ring", {0, 0, 50}}, {"Later", "Ring", {-400, 0, 300}}}, "Sooner", GuideSide::None},
        // The camera has swung round to look right and back: the ring ahead is behind it, to
        // its left.
        {"behind the camera", {{"Ahead", "Ring", {0, 0, 100}}}, "Ahead", GuideSide::Left, 120.f},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ShownScreen screen;
        testing_support::TestWorld world;
        ASSERT_FALSE(world.loadText(guideScene(c.rings, c.cameraYaw)).empty());
        world.frames(2);
        auto* guide = world.engine().find("Guide")->getComponent<Skyrig::RingGuide>();
        const engine::SceneObject* target = guide->target();
        if (c.target) {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->name(), c.target);
        } else {
            EXPECT_EQ(target, nullptr);
        }
        engine::SceneObject* arrow = world.engine().find("Arrow");
        if (c.side == GuideSide::None) {
            EXPECT_EQ(arrow, nullptr) << "the arrow is shown";
            continue;
        }
        ASSERT_NE(arrow, nullptr) << "the arrow is hidden";
        // Its middle sits 60 in from the edge on the ring's side, and its tip (the middle of
        // the picture's top edge) points out past that edge.
        const Vec2 at(arrow->position());
        const auto corners = arrow->getComponent<engine::RectTransform>()->worldCornersAsPlaced();
        const Vec2 tip = 0.5f * (Vec2(corners[1]) + Vec2(corners[2])) - at;
        switch (c.side) {
            case GuideSide::Right: EXPECT_NEAR(at.x, 1280 - 60, 0.5f); EXPECT_GT(tip.x, 15.f); break;
            case GuideSide::Left: EXPECT_NEAR(at.x, 60, 0.5f); EXPECT_LT(tip.x, -15.f); break;
            case GuideSide::Top: EXPECT_NEAR(at.y, 720 - 60, 0.5f); EXPECT_GT(tip.y, 15.f); break;
            case GuideSide::Bottom: EXPECT_NEAR(at.y, 60, 0.5f); EXPECT_LT(tip.y, -15.f); break;
            case GuideSide::None: break;
        }
        EXPECT_NEAR(arrow->getComponent<engine::Image>()->color.r, 0.95f, 1e-4f) << "in the ring's colour";
        EXPECT_NEAR(arrow->getComponent<engine::Image>()->color.a, 0.9f, 1e-4f) << "as opaque as the scene set it";
    }
}

TEST(RingGuide, FollowsTheRingsAsTheAircraftPassesThem) {
    const ShownScreen screen;
    testing_support::TestWorld world;
    ASSERT_FALSE(world.loadText(guideScene({{"First", "Ring", {0, 0, 40}}, {"Second", "Ring", {400, 0, 120}}}, 0.f)).empty());
    world.frame();
    auto* guide = world.engine().find("Guide")->getComponent<Skyrig::RingGuide>();
    ASSERT_NE(guide->target(), nullptr);
    EXPECT_EQ(guide->target()->name(), "First");
    EXPECT_EQ(world.engine().find("Arrow"), nullptr);
    // Through the first ring: the guide turns to the second, off to the right.
    world.engine().find("Aircraft")->setPosition({0, 0, 41});
    world.engine().find("Camera")->setPosition({0, 2, 31});
    world.frame();
    ASSERT_NE(guide->target(), nullptr);
    EXPECT_EQ(guide->target()->name(), "Second");
    ASSERT_NE(world.engine().find("Arrow"), nullptr);
    EXPECT_GT(world.engine().find("Arrow")->position().x, 640.f);
}

TEST(RingGuide, GuidesNobodyWhereNothingIsShown) {
    engine::Screen::reset();  // a headless run's screen
    testing_support::TestWorld world;
    ASSERT_FALSE(world.loadText(guideScene({{"Right", "Ring", {300, 0, 60}}}, 0.f)).empty());
    world.frames(2);
    EXPECT_EQ(world.engine().find("Guide")->getComponent<Skyrig::RingGuide>()->target(), nullptr);
    EXPECT_EQ(world.engine().find("Arrow"), nullptr);
}

}  // namespace
