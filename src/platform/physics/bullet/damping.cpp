#include "platform/physics/bullet/damping.h"

#include <algorithm>
#include <cmath>

namespace engine {

float bulletDamping(float drag, float stepSeconds) {
    if (!(drag > 0.f) || !(stepSeconds > 0.f)) return 0.f;
    // 1 - d = (1 + drag*dt)^(-1/dt); computed in double so tiny steps do not round to 0.
    const double keep = std::pow(1.0 + static_cast<double>(drag) * stepSeconds, -1.0 / stepSeconds);
    return std::clamp(static_cast<float>(1.0 - keep), 0.f, 1.f);
}

StepDamping stepDamping(float drag, float stepSeconds) {
    const float d = bulletDamping(drag, stepSeconds);
    if (d == 0.f) return {};
    const float wanted = 1.f / (1.f + drag * stepSeconds);
    const float bullet = std::pow(1.f - d, stepSeconds);  // as Bullet computes it, in float
    if (std::fabs(bullet - wanted) <= 1e-5f) return {d, 1.f};
    return {0.f, wanted};
}

}  // namespace engine
