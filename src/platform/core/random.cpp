#include "platform/core/random.h"

#include <limits>

#include "platform/core/engine.h"

namespace engine {

double unitDouble(RandomEngine& gen) { return static_cast<double>(gen() >> 11) * 0x1.0p-53; }

float unitFloat(RandomEngine& gen) {
    // 2^24 - 1 steps from 0 to 1: every value is exact in a float and the division is exact
    // rounding, so each library and machine gets the same float.
    constexpr float kSteps = 16777215.f;
    return static_cast<float>(gen() >> 40) / kSteps;
}

std::uint64_t below(RandomEngine& gen, std::uint64_t n) {
    if (n == 0) return 0;
    // Numbers at or above the last whole multiple of n would favour the low results; they are
    // drawn again (at most half of them are, so the loop ends quickly).
    const std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = top - top % n;
    for (;;) {
        const std::uint64_t x = gen();
        if (x < limit) return x % n;
    }
}

int uniformInt(RandomEngine& gen, int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(below(gen, span)));
}

float uniformFloat(RandomEngine& gen, float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * unitFloat(gen);
}

std::uint64_t entropy() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

RandomSource RandomSource::stream(std::string_view name) const {
    // The name's FNV-1a hash, mixed with the seed by splitmix64's finaliser, so that near seeds
    // and near names give unrelated streams.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
    std::uint64_t z = seed_ + 0x9e3779b97f4a7c15ull * (h | 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return RandomSource(z ^ (z >> 31));
}

namespace Random {
float value() { return Engine::current().random().value(); }
float range(float min, float max) { return Engine::current().random().range(min, max); }
int range(int min, int maxExclusive) { return Engine::current().random().range(min, maxExclusive); }
}  // namespace Random

}  // namespace engine
