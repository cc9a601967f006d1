// A ghost's path: what is sampled comes back within the steps it is kept in, a look-up between
// samples lies between them, and bytes that are no path are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runs/flight_track.h"

namespace {

using Skyrig::FlightTrack;
using engine::Quat;
using engine::Vec3;

// Five minutes of a climbing, turning flight, a sample every FlightTrack::kStep.
FlightTrack aFlight() {
    FlightTrack t;
    for (int i = 0; i < 1200; ++i) {
        const double time = i * FlightTrack::kStep;
        const float a = static_cast<float>(time) * 0.2f;
        const Vec3 p(300.f * std::sin(a), 40.f + 0.5f * static_cast<float>(i % 200), 150.f * static_cast<float>(time));
        t.add(time, p, engine::angleAxis(static_cast<float>(time) * 9.f, glm::normalize(Vec3(0.2f, 1.f, 0.1f))));
    }
    return t;
}

TEST(FlightTrackTest, APathComesBackWithinItsStepsAndIsSmall) {
    const FlightTrack t = aFlight();
    const auto bytes = t.encode();
    RecordProperty("five_minute_track_bytes", static_cast<int>(bytes.size()));
    EXPECT_LT(bytes.size(), 12u * 1024u);  // before the run file deflates it
    const auto back = FlightTrack::decode(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->samples().size(), t.samples().size());
    for (std::size_t i = 0; i < t.samples().size(); ++i) {
        const auto& a = t.samples()[i];
        const auto& b = back->samples()[i];
        EXPECT_NEAR(a.time, b.time, 0.0005) << i;
        EXPECT_NEAR(a.position.x, b.position.x, 1.0 / 16) << i;
        EXPECT_NEAR(a.position.z, b.position.z, 1.0 / 16) << i;
        // The same turn (either sign of the quaternion), within half a degree.
        EXPECT_GT(std::fabs(glm::dot(a.rotation, b.rotation)), 0.99999f) << i;
    }
}

TEST(FlightTrackTest, ALookUpLiesBetweenTheSamplesOnEitherSide) {
    FlightTrack t;
    t.add(0.0, Vec3(0, 0, 0), engine::identityRotation());
    t.add(1.0, Vec3(10, 0, 0), engine::angleAxis(90.f, engine::vec::up));
    t.add(2.0, Vec3(10, 20, 0), engine::angleAxis(90.f, engine::vec::up));
    t.add(1.5, Vec3(99, 99, 99), engine::identityRotation());  // earlier than the last: passed over
    ASSERT_EQ(t.samples().size(), 3u);
    std::size_t hint = 0;
    struct Case {
        double time;
        Vec3 position;
    };
    // Forwards, then back again, then before the start and past the end.
    const Case cases[] = {{0.25, {2.5f, 0, 0}}, {1.5, {10, 10, 0}}, {0.5, {5, 0, 0}}, {-3, {0, 0, 0}}, {9, {10, 20, 0}}};
    for (const Case& c : cases) {
        const auto s = t.at(c.time, hint);
        EXPECT_NEAR(s.position.x, c.position.x, 1e-4) << c.time;
        EXPECT_NEAR(s.position.y, c.position.y, 1e-4) << c.time;
    }
    const float halfway = engine::eulerAngles(t.at(0.5, hint).rotation).y;
    EXPECT_NEAR(halfway, 45.f, 0.1f);
}

TEST(FlightTrackTest, BytesThatAreNoPathAreRefused) {
    const auto good = aFlight().encode();
    std::vector<std::vector<std::uint8_t>> bad = {
        {},
        std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
        {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},  // more samples than two hours hold
    };
    auto longer = good;
    longer.push_back(0);
    bad.push_back(longer);
    // A sample whose quaternion is nothing like a turn: its x is 2.
    FlightTrack one;
    one.add(0.0, Vec3(0), engine::identityRotation());
    auto broken = one.encode();
    // The count, then each value: the time, x, y, z, and w's 2048 (zigzag 4096: 0x80 0x20).
    ASSERT_EQ(broken.size(), 1u + 4u + 2u + 3u);
    broken[6] = 0x3f;  // w: 0x80 0x3f, zigzag 8064: 4032 steps, a turn of length near 2
    bad.push_back(broken);
    for (const auto& b : bad) EXPECT_FALSE(FlightTrack::decode(b)) << b.size() << " bytes";
    EXPECT_TRUE(FlightTrack::decode(one.encode()));
}

}  // namespace
