// The random baseline player: one finger, drags that repeat for a seed and differ between
// seeds, never faster than its fastest stroke, and no direction favoured over a long game.
#include "players/random_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;

std::vector<engine::Touch> play(std::uint64_t seed, int frames) {
    Skyrig::RandomPlayer player(seed);
    std::vector<engine::Touch> out;
    for (int i = 0; i < frames; ++i) {
        engine::RawInput raw;
        player.read(raw, kFrame);
        EXPECT_EQ(raw.touches.size(), 1u);
        if (!raw.touches.empty()) out.push_back(raw.touches.front());
    }
    return out;
}

TEST(RandomPlayerTest, ASeedRepeatsItsDragsAndAnotherSeedDoesNot) {
    auto a = play(7, 600), b = play(7, 600), c = play(8, 600);
    ASSERT_EQ(a.size(), 600u);
    int differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].deltaPosition, b[i].deltaPosition) << "frame " << i;
        differ += a[i].deltaPosition != c[i].deltaPosition;
    }
    EXPECT_GT(differ, 300);
}

TEST(RandomPlayerTest, OneFingerDownThenDragsNoFasterThanAStroke) {
    Skyrig::RandomPlayer probe(1);
    const float fastest = probe.maxDragSpeed * kFrame + 1e-4f;
    auto touches = play(3, 3600);
    EXPECT_EQ(touches.front().phase, engine::TouchPhase::Began);
    int moved = 0, rested = 0;
    engine::Vec2 sum{0, 0};
    for (const auto& t : touches) {
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_LE(std::hypot(t.deltaPosition.x, t.deltaPosition.y), fastest);
        moved += t.phase == engine::TouchPhase::Moved;
        rested += t.phase == engine::TouchPhase::Stationary;
        sum += t.deltaPosition;
    }
    // It both drags and rests, and a minute of strokes in random directions roughly cancels:
    // far less than a steady drag one way would add up to.
    EXPECT_GT(moved, 600);
    EXPECT_GT(rested, 300);
    EXPECT_LT(std::hypot(sum.x, sum.y), 0.25f * probe.maxDragSpeed * 60.f);
}

}  // namespace
