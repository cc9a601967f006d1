// Drag-to-move: the held pointer's movement moves the target point, scaled by controlSpeed and
// the physics step; the object is put on it every physics step with its own z.
#include "game/drag_mover.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

engine::RawInput pointer(bool held, engine::Vec2 delta) {
    engine::RawInput in;
    in.mouseButtons[0] = held;
    in.mouseDelta = delta;
    return in;
}

class SwipeManagerTest : public ::testing::Test {
protected:
    // One physics step of 0.02 s per frame.
    TestWorld w{0.02f};
    engine::SceneObject* o = nullptr;
    Skyrig::SwipeManager* swipe = nullptr;

    void SetUp() override {
        ASSERT_FALSE(w.loadText(R"({ "objects": [ { "name": "Ship", "position": [3, 4, 25], "components": [
            { "type": "SwipeManager", "controlSpeed": 50, "touchPosX": 2, "touchPosY": -1 } ] } ] })").empty());
        o = w.engine().find("Ship");
        swipe = o->getComponent<Skyrig::SwipeManager>();
    }
};

TEST_F(SwipeManagerTest, AHeldPointerDragsTheTargetPoint) {
    // 10 by 5 pixels a frame reads as axes 1 and 0.5: 50 * 0.02 = 1 unit per axis unit and step.
    for (int i = 0; i < 4; ++i) w.input().push(pointer(true, {10, 5}));
    w.frame();  // start; the first frame's sample is taken after that frame's physics
    EXPECT_TRUE(swipe->isTouching);
    w.frames(3);
    EXPECT_FLOAT_EQ(swipe->touchPosX, 5.f);
    EXPECT_FLOAT_EQ(swipe->touchPosY, 0.5f);
    EXPECT_EQ(o->position(), engine::Vec3(5.f, 0.5f, 25.f));

    // Moving without the button held moves nothing.
    for (int i = 0; i < 3; ++i) w.input().push(pointer(false, {10, 5}));
    w.frames(3);
    EXPECT_FALSE(swipe->isTouching);
    EXPECT_FLOAT_EQ(swipe->touchPosX, 6.f);  // the one step sampled while still held
    EXPECT_FLOAT_EQ(swipe->touchPosY, 1.f);
}

TEST_F(SwipeManagerTest, WithoutATouchThePositionIsStillWrittenEveryStep) {
    w.frames(2);
    EXPECT_EQ(o->position(), engine::Vec3(2.f, -1.f, 25.f));
    o->setPosition({40, 50, 60});
    w.frame();
    EXPECT_FALSE(swipe->isTouching);
    EXPECT_EQ(o->position(), engine::Vec3(2.f, -1.f, 60.f));  // x and y held, z its own
}

}  // namespace
