// The game's draws must come out the same from every standard library and compiler: the
// expected numbers below were worked out apart from this code, from the published definition of
// the 64-bit Mersenne Twister and the draws' own arithmetic (exact integer and rational maths,
// rounded once to float). Then the draws' promises: their ranges, their edges and no bias.
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <numeric>
#include <vector>

namespace {

using engine::RandomEngine;

template <typename F>
auto draws(std::uint64_t seed, int n, F draw) {
    RandomEngine gen(seed);
    std::vector<decltype(draw(gen))> out;
    for (int i = 0; i < n; ++i) out.push_back(draw(gen));
    return out;
}

TEST(RandomTest, DrawsMatchTheReferenceNumbers) {
    // The engine is the standard one: its 10000th number from the default seed is the check
    // value the standard gives.
    RandomEngine standard;
    standard.discard(9999);
    EXPECT_EQ(standard(), 9981545732273789042ull);
    EXPECT_EQ(draws(1, 3, [](RandomEngine& g) { return g(); }),
              (std::vector<std::uint64_t>{2469588189546311528ull, 2516265689700432462ull, 8323445853463659930ull}));

    EXPECT_EQ(draws(42, 4, [](RandomEngine& g) { return engine::unitFloat(g); }),
              (std::vector<float>{0.7551555633544922f, 0.6390314102172852f, 0.7521452307701111f, 0.13627268373966217f}));
    EXPECT_EQ(draws(11, 3, [](RandomEngine& g) { return engine::uniformFloat(g, 6.f, -2.f); }),
              (std::vector<float>{-0.6742953062057495f, 4.18740701675415f, 1.0242016315460205f}));
    EXPECT_EQ(draws(7, 3, [](RandomEngine& g) { return engine::unitDouble(g); }),
              (std::vector<double>{0.754385304152858, 0.9493012028926442, 0.11741428103451801}));
    EXPECT_EQ(draws(7, 10, [](RandomEngine& g) { return engine::uniformInt(g, -3, 4); }),
              (std::vector<int>{-2, 1, -2, -1, 2, -2, -3, 1, 2, -2}));
    // A range just over half of all numbers: nearly half the raw draws are thrown back.
    EXPECT_EQ(draws(99, 3, [](RandomEngine& g) { return engine::below(g, (1ull << 63) + 1); }),
              (std::vector<std::uint64_t>{8015931446409328671ull, 2568969875268252550ull, 8815967336189404072ull}));

    RandomEngine gen(3);
    std::array<int, 8> list{0, 1, 2, 3, 4, 5, 6, 7};
    engine::shuffle(gen, list.begin(), list.end());
    EXPECT_EQ(list, (std::array<int, 8>{0, 6, 2, 5, 4, 1, 7, 3}));
}

TEST(RandomTest, IntegerDrawsKeepTheirRangeAndEdges) {
    struct Case {
        int min, maxExclusive, lowest, highest;  // the range every draw must fall in
    };
    for (const Case c : {Case{0, 1, 0, 0}, Case{5, 5, 5, 5}, Case{5, 2, 5, 5}, Case{-4, -1, -4, -2},
                         Case{INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1}, Case{INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.maxExclusive);
        RandomEngine gen(5);
        int lo = INT_MAX, hi = INT_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int v = engine::uniformInt(gen, c.min, c.maxExclusive);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, c.lowest);
        EXPECT_LE(hi, c.highest);
        if (static_cast<long long>(c.highest) - c.lowest < 10) {  // a small range shows both of its ends
            EXPECT_EQ(lo, c.lowest);
            EXPECT_EQ(hi, c.highest);
        }
    }
    RandomEngine gen(5);
    EXPECT_EQ(engine::below(gen, 0), 0u);
    EXPECT_EQ(engine::below(gen, 1), 0u);
}

TEST(RandomTest, DrawsAreEven) {
    RandomEngine gen(2024);
    // Six faces, 60000 throws: each within 4% of its 10000.
    std::array<int, 6> faces{};
    for (int i = 0; i < 60000; ++i) ++faces.at(static_cast<std::size_t>(engine::uniformInt(gen, 1, 7) - 1));
    for (int f : faces) EXPECT_NEAR(f, 10000, 400);
    // A range of 2^63 + 1 is where taking the remainder of a raw draw goes wrong: three quarters
    // of the results would land in its lower half.
    const std::uint64_t n = (1ull << 63) + 1;
    int lower = 0;
    for (int i = 0; i < 4000; ++i) lower += engine::below(gen, n) < n / 2 ? 1 : 0;
    EXPECT_NEAR(lower, 2000, 150);
    // Floats: inside [0, 1], a mean of a half, each tenth of the range filled evenly.
    std::array<int, 10> tenths{};
    double sum = 0;
    for (int i = 0; i < 50000; ++i) {
        const float u = engine::unitFloat(gen);
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
        sum += u;
        ++tenths.at(std::min<std::size_t>(9, static_cast<std::size_t>(u * 10.f)));
    }
    EXPECT_NEAR(sum / 50000, 0.5, 0.01);
    for (int t : tenths) EXPECT_NEAR(t, 5000, 300);
    for (int i = 0; i < 1000; ++i) {
        const double d = engine::unitDouble(gen);
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST(RandomTest, ShuffleMakesEveryOrderEquallyOften) {
    RandomEngine gen(8);
    std::map<std::array<int, 3>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::array<int, 3> a{1, 2, 3};
        engine::shuffle(gen, a.begin(), a.end());
        ++seen[a];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 120);
    // Nothing to do for none or one element.
    std::vector<int> one{4};
    engine::shuffle(gen, one.begin(), one.end());
    EXPECT_EQ(one, std::vector<int>{4});
    std::vector<int> none;
    engine::shuffle(gen, none.begin(), none.end());
    EXPECT_TRUE(none.empty());
}

TEST(RandomTest, ASourceRepeatsFromItsSeed) {
    engine::RandomSource source(17);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(source.range(-10.f, 10.f));
    source.seed(17);
    for (float f : first) EXPECT_EQ(source.range(10.f, -10.f), f);  // either order of the ends
    source.seed(18);
    EXPECT_NE(source.range(-10.f, 10.f), first[0]);
    EXPECT_EQ(source.range(3.f, 3.f), 3.f);
}

}  // namespace
