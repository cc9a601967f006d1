// The path summary a headless run prints: what it adds up over the sampled frames, and that it
// survives the aircraft being torn down before the recorder.
#include "game/flight_recorder.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {
using engine::Vec3;
using Skyrig::Demo::FlightRecorder;

TEST(FlightRecorder, SummarisesThePathWhenDestroyed) {
    testing_support::TestWorld world(0.5f);
    ASSERT_FALSE(world.loadText(R"({ "objects": [
      { "name": "Plane", "position": [1, 2, 3] },
      { "name": "Recorder", "components": [ { "type": "FlightRecorder", "aircraft": "Plane" } ] } ]})")
                     .empty());
    auto* plane = world.engine().find("Plane");
    auto* rec = world.engine().find("Recorder")->getComponent<FlightRecorder>();
    world.frame();  // starts at (1,2,3), first sample there
    plane->setPosition({1, 2, 13});  // 10 in half a second: 20/s
    world.frame();
    plane->setPosition({4, 6, 13});  // 5 more: 10/s
    plane->setEulerAngles({0, 90, 0});
    world.frame();
    EXPECT_EQ(rec->frames(), 3);
    EXPECT_FLOAT_EQ(rec->seconds(), 1.5f);
    EXPECT_FLOAT_EQ(rec->distance(), 15.f);
    EXPECT_FLOAT_EQ(rec->maxSpeed(), 20.f);
    EXPECT_NEAR(rec->heading(), 90.f, 1e-3f);

    // The aircraft goes first, as the teardown may order it: the summary keeps its last sample.
    world.engine().destroyImmediate(*plane);
    world.frame();
    EXPECT_EQ(rec->frames(), 3) << "nothing left to sample";
    testing::internal::CaptureStdout();
    world.engine().destroyImmediate(rec->object());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "path frames=3 seconds=1.50 distance=15.0 start=(1.0,2.0,3.0) end=(4.0,6.0,13.0) "
              "max_speed=20.0 heading=90.0\n");
}

TEST(FlightRecorder, FollowsItsOwnObjectWithoutAnAircraftAndHeadingIsACompassAngle) {
    testing_support::TestWorld world;
    ASSERT_FALSE(world.loadText(R"({ "objects": [
      { "name": "Plane", "rotation": [0, -90, 0], "components": [ { "type": "FlightRecorder" } ] } ]})")
                     .empty());
    auto* rec = world.engine().find("Plane")->getComponent<FlightRecorder>();
    world.frame();
    EXPECT_NEAR(rec->heading(), 270.f, 1e-3f) << "facing -x";
    testing::internal::CaptureStdout();
    world.engine().destroyImmediate(rec->object());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("path frames=1 ", 0), 0u) << out;
}

}  // namespace
