#pragma once
// The game's random numbers: one seeded generator per engine, so a headless run with the
// same seed repeats exactly - and repeats on every build. The engine (std::mt19937_64) gives
// the same numbers for a seed in every standard library, because the standard fixes its
// algorithm; the standard's distributions (uniform_int_distribution and the rest) are not fixed
// and do differ between libraries, so every draw in the game goes through the functions here,
// whose arithmetic is ours.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>
#include <utility>

namespace engine {

using RandomEngine = std::mt19937_64;

// Even draws from the engine's raw 64-bit numbers.
double unitDouble(RandomEngine& gen);                             // [0, 1): 53 random bits
float unitFloat(RandomEngine& gen);                               // [0, 1], both ends included: 24 random bits
std::uint64_t below(RandomEngine& gen, std::uint64_t n);          // [0, n), no modulo bias; 0 when n is 0
int uniformInt(RandomEngine& gen, int min, int maxExclusive);     // [min, max); min when max <= min
float uniformFloat(RandomEngine& gen, float min, float max);      // between them, both included, either order

// Fisher-Yates from the back: every order of the elements is equally likely.
template <typename It>
void shuffle(RandomEngine& gen, It first, It last) {
    for (auto n = static_cast<std::uint64_t>(last - first); n > 1;) {
        const std::uint64_t k = below(gen, n);
        --n;
        using std::swap;
        swap(first[static_cast<std::ptrdiff_t>(k)], first[static_cast<std::ptrdiff_t>(n)]);
    }
}

// 64 bits from the operating system, for what must differ between runs and machines (a fresh
// device id, a pick no seed should repeat). Never for the game itself.
std::uint64_t entropy();

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : gen_(seed), seed_(seed) {}
    void seed(std::uint64_t s) {
        gen_.seed(s);
        seed_ = s;
    }
    // The seed given last (a game's course seed, once its scene is built).
    std::uint64_t lastSeed() const { return seed_; }
    // A source of its own for one part of the game, from this one's last seed and a name: what
    // the part draws then depends on the seed alone, not on what else drew meanwhile.
    RandomSource stream(std::string_view name) const;
    float value() { return unitFloat(gen_); }                                  // 0..1 inclusive
    float range(float min, float max) { return uniformFloat(gen_, min, max); }  // min..max inclusive
    int range(int min, int maxExclusive) { return uniformInt(gen_, min, maxExclusive); }  // min..max-1; min when max <= min
    RandomEngine& generator() { return gen_; }

private:
    RandomEngine gen_;
    std::uint64_t seed_;
};

namespace Random {
float value();
float range(float min, float max);
int range(int min, int maxExclusive);
}  // namespace Random

}  // namespace engine
