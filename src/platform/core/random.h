#pragma once
// The game's random numbers: one seeded generator per engine, so a headless run with the
// same seed repeats exactly.
#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    float value();                       // 0..1 inclusive
    float range(float min, float max);   // min..max inclusive
    int range(int min, int maxExclusive);  // min..max-1; min when max <= min

private:
    std::mt19937_64 gen_;
};

namespace Random {
float value();
float range(float min, float max);
int range(int min, int maxExclusive);
}  // namespace Random

}  // namespace engine
