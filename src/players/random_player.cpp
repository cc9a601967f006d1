#include "players/random_player.h"

#include <cmath>

#include "platform/core/screen.h"

namespace Skyrig {

namespace {
// Keeps the player's stream apart from the course's, which is seeded with the same number.
constexpr std::uint64_t kStreamSalt = 0x9E3779B97F4A7C15ull;
}  // namespace

RandomPlayer::RandomPlayer(std::uint64_t seed) : gen_(seed ^ kStreamSalt) {}

void RandomPlayer::nextStroke() {
    auto unit = [](engine::RandomEngine& gen) { return engine::unitFloat(gen); };
    resting_ = !resting_;
    if (resting_) {
        velocity_ = {0, 0};
        left_ = minRest + (maxRest - minRest) * unit(gen_);
        return;
    }
    // Evenly over the disc of speeds: no direction is favoured.
    const float angle = 6.2831853f * unit(gen_);
    const float speed = maxDragSpeed * std::sqrt(unit(gen_));
    velocity_ = {speed * std::cos(angle), speed * std::sin(angle)};
    left_ = minStroke + (maxStroke - minStroke) * unit(gen_);
}

void RandomPlayer::read(engine::RawInput& out, float unscaledDeltaTime) {
    left_ -= unscaledDeltaTime;
    while (left_ <= 0.f) nextStroke();
    const engine::Vec2 drag = velocity_ * unscaledDeltaTime;
    const engine::Vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    // The finger lifts at the screen's edge and comes down again in the middle.
    engine::Vec2 next = finger_ + drag;
    const bool offScreen = next.x < 0.f || next.y < 0.f || next.x > screen.x || next.y > screen.y;
    engine::Touch t;
    t.fingerId = 0;
    if (!touching_ || offScreen) {
        finger_ = screen * 0.5f;
        t.phase = engine::TouchPhase::Began;
        t.deltaPosition = {0, 0};
    } else {
        finger_ = next;
        t.phase = resting_ ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved;
        t.deltaPosition = drag;
    }
    t.position = finger_;
    touching_ = true;
    out.touches.push_back(t);
}

}  // namespace Skyrig
