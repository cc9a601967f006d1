#pragma once
// The colours of the time bar the flight controllers draw (Point in the game, PointIntro in
// the tutorial): green while more than half the time is left, orange from a half down to a
// third, red below.
#include "platform/core/math.h"
#include "platform/ui/image.h"

namespace Skyrig {

inline constexpr engine::Color kTimeBarGreen = engine::Color::fromBytes(36, 193, 39, 255);
inline constexpr engine::Color kTimeBarOrange = engine::Color::fromBytes(246, 188, 21, 255);
inline constexpr engine::Color kTimeBarRed = engine::Color::fromBytes(236, 66, 34, 255);

// Colours `bar` for `timeLeft` seconds of `maxTime`.
inline void colourTimeBar(engine::Image& bar, float timeLeft, float maxTime) {
    if (timeLeft > maxTime * 0.5f) {
        bar.color = kTimeBarGreen;
        return;
    }
    // Both tests include a third of maxTime; there the orange, applied last, stays.
    if (timeLeft <= maxTime / 3) bar.color = kTimeBarRed;
    if (maxTime / 3 <= timeLeft && timeLeft <= maxTime * 0.5f) bar.color = kTimeBarOrange;
}

}  // namespace Skyrig
