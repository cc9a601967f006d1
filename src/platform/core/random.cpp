#include "platform/core/random.h"

#include "platform/core/engine.h"

namespace engine {

float RandomSource::value() { return std::uniform_real_distribution<float>(0.f, 1.f)(gen_); }

float RandomSource::range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * value();
}

int RandomSource::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
}

namespace Random {
float value() { return Engine::current().random().value(); }
float range(float min, float max) { return Engine::current().random().range(min, max); }
int range(int min, int maxExclusive) { return Engine::current().random().range(min, maxExclusive); }
}  // namespace Random

}  // namespace engine
