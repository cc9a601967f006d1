#include "players/mouse_hand.h"

#include <algorithm>
#include <cmath>

namespace Skyrig {

namespace {
using engine::Vec2;

// One step of a slowly wandering error: it forgets itself over `seconds` and is renewed so that
// its spread stays `sd` (an Ornstein-Uhlenbeck process).
float wander(float now, float sd, float seconds, float dt, engine::RandomEngine& gen) {
    const float keep = std::max(0.f, 1.f - dt / seconds);
    return now * keep + sd * std::sqrt(std::max(0.f, 1.f - keep * keep)) * roughlyNormal(gen);
}
}  // namespace

float roughlyNormal(engine::RandomEngine& gen) {
    float sum = 0.f;
    for (int i = 0; i < 4; ++i) sum += engine::unitFloat(gen);
    return (sum - 2.f) * 1.7320508f;  // four even draws have a variance of 1/3
}

Vec2 MouseHand::move(Vec2 turn, Vec2 degreesPerCount, float dt, engine::RandomEngine& gen) {
    if (!(dt > 0.f)) return Vec2(0);
    for (int a = 0; a < 2; ++a) {
        speedError_[a] = wander(speedError_[a], speedNoise, wobbleSeconds, dt, gen);
        drift_[a] = wander(drift_[a], driftMmPerSecond, wobbleSeconds, dt, gen);
    }
    // The movement that would make the turn, in millimetres of the hand.
    Vec2 wantedMm{0};
    for (int a = 0; a < 2; ++a)
        if (std::abs(degreesPerCount[a]) > 1e-6f) wantedMm[a] = turn[a] / degreesPerCount[a] / countsPerMm;
    // Made over closeSeconds, no faster than the hand moves or the eye follows the view.
    Vec2 speed = wantedMm / closeSeconds;
    const float mm = glm::length(speed);
    if (mm > fastestMmPerSecond) speed *= fastestMmPerSecond / mm;
    const float turning = glm::length(Vec2(speed.x * degreesPerCount.x, speed.y * degreesPerCount.y)) * countsPerMm;
    if (turning > fastestDegreesPerSecond) speed *= fastestDegreesPerSecond / turning;
    const Vec2 actual{speed.x * (1.f + speedError_.x) + drift_.x, speed.y * (1.f + speedError_.y) + drift_.y};
    owed_ += actual * dt * countsPerMm;
    const Vec2 whole{std::trunc(owed_.x), std::trunc(owed_.y)};
    owed_ -= whole;
    return whole;
}

}  // namespace Skyrig
