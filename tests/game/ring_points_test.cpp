// The points a ring gave, shown where it was passed: "+1" for a ring of the game or the
// tutorial, "+5" in gold for a gold ring, nothing for other triggers; the label starts above
// the ring's place on the screen, rises, fades over its second half with its shadow beside it,
// and is gone after its time, in real time whatever the time scale.
#include "game/ring_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace {
using engine::Vec3;

// The camera at the origin looks along +z; rings and other triggers 50 ahead.
const char* kRingPointsScene = R"({ "objects": [
  { "name": "Camera", "components": [ { "type": "Camera" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Shadow", "components": [ { "type": "RectTransform", "sizeDelta": [160, 60] }, { "type": "Text" } ] },
      { "name": "Points", "components": [ { "type": "RectTransform", "sizeDelta": [160, 60] }, { "type": "Text" } ] } ] },
  { "name": "Aircraft", "position": [0, 0, 18],
    "components": [ { "type": "RingPoints", "label": "Points", "shadow": "Shadow", "cam": "Camera", "seconds": 1, "lift": 40, "rise": 60,
                      "bonusColor": [1, 0.85, 0.25, 1] } ] },
  { "name": "Ring", "tag": "Ring", "position": [0, 0, 50], "components": [ { "type": "SphereCollider", "isTrigger": true } ] },
  { "name": "Ring3", "tag": "Ring3", "position": [0, 0, 50], "components": [ { "type": "SphereCollider", "isTrigger": true } ] },
  { "name": "Gold", "tag": "bonus", "position": [0, 0, 50], "components": [ { "type": "SphereCollider", "isTrigger": true } ] },
  { "name": "Traffic", "tag": "obs", "position": [0, 0, 50], "components": [ { "type": "SphereCollider", "isTrigger": true } ] }
] })";

class RingPointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::reset();
        ASSERT_FALSE(world.loadText(kRingPointsScene).empty());
        points = world.engine().find("Aircraft")->getComponent<Skyrig::RingPoints>();
        label = world.engine().find("Points")->getComponent<engine::Text>();
        shadow = world.engine().find("Shadow")->getComponent<engine::Text>();
        world.frame();
    }
    void TearDown() override { engine::Time::setTimeScale(1.f); }
    void enter(const char* name) { points->onTriggerEnter(*world.engine().find(name)->getComponent<engine::Collider>()); }
    bool shown() { return world.engine().find("Points") != nullptr; }

    testing_support::TestWorld world;  // frames of 1/60 s
    Skyrig::RingPoints* points = nullptr;
    engine::Text* label = nullptr;
    engine::Text* shadow = nullptr;
};

TEST_F(RingPointsTest, EachKindOfRingShowsItsPointsAndOtherTriggersNothing) {
    struct KindCase {
        const char* trigger;
        const char* text;  // null: nothing shown
        float green;       // of the label's colour
    };
    const KindCase cases[] = {{"Ring", "+1", 1.f}, {"Ring3", "+1", 1.f}, {"Gold", "+5", 0.85f}, {"Traffic", nullptr, 0.f}};
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.trigger);
        world.frames(90);  // the last label has gone
        ASSERT_FALSE(shown());
        enter(c.trigger);
        EXPECT_EQ(shown(), c.text != nullptr);
        if (!c.text) continue;
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(shadow->text, c.text);
        EXPECT_FLOAT_EQ(label->color.g, c.green);
    }
}

TEST_F(RingPointsTest, TheLabelRisesFromAboveTheRingFadesAndGoesInRealTime) {
    engine::Time::setTimeScale(0.3f);  // a lesson's slowed time does not stretch it
    enter("Ring");
    engine::SceneObject* o = world.engine().find("Points");
    ASSERT_NE(o, nullptr);
    // The ring is straight ahead: the middle of the screen, 40 below the label's start.
    EXPECT_NEAR(o->position().x, 640.f, 0.01f);
    EXPECT_NEAR(o->position().y, 360.f + 40.f, 0.01f);
    EXPECT_FLOAT_EQ(label->color.a, 1.f);
    float lastY = o->position().y;
    for (int frame = 1; frame < 60; ++frame) {
        world.frame();
        ASSERT_TRUE(shown()) << "gone early, at frame " << frame;
        EXPECT_GT(o->position().y, lastY);
        lastY = o->position().y;
        const float t = static_cast<float>(frame) / 60.f;
        EXPECT_NEAR(label->color.a, t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2.f, 1e-3f) << frame;
        EXPECT_NEAR(shadow->color.a, 0.55f * label->color.a, 1e-3f);
        const engine::SceneObject* s = world.engine().find("Shadow");
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->position().x, o->position().x + 2.f, 1e-3f);
    }
    EXPECT_NEAR(lastY, 360.f + 40.f + 60.f, 1.f) << "risen its whole rise by the end";
    world.frame();
    EXPECT_FALSE(shown()) << "gone after one second of real time";
    EXPECT_EQ(world.engine().find("Shadow"), nullptr);
}

}  // namespace
