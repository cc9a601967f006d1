#pragma once
// A baseline player for measuring the course: one finger on the screen, dragged in random
// strokes (a random direction and speed, held for a moment) with rests between them. It looks
// at nothing, so whatever it scores is what the course gives away to aimless steering. Its own
// generator is seeded from the game's seed and draws nothing from the game's random numbers, so
// the course of a seed is the same whoever plays it.
#include <cstdint>

#include "platform/core/random.h"
#include "platform/input/input_state.h"

namespace Skyrig {

class RandomPlayer : public engine::InputSource {
public:
    explicit RandomPlayer(std::uint64_t seed);

    // Fastest finger movement of a stroke, in pixels per second (at 0.1 degree per pixel, 600
    // px/s turns the aim 60 degrees a second).
    float maxDragSpeed = 600.f;
    // How long a stroke and a rest last, in seconds, each drawn evenly from its range.
    float minStroke = 0.15f, maxStroke = 0.8f;
    float minRest = 0.f, maxRest = 0.6f;

    void read(engine::RawInput& out, float unscaledDeltaTime) override;

private:
    void nextStroke();

    engine::RandomEngine gen_;
    bool touching_ = false;
    bool resting_ = true;
    float left_ = 0.f;              // seconds until the stroke or rest ends
    engine::Vec2 velocity_{0, 0};   // pixels per second during a stroke
    engine::Vec2 finger_{640, 360};
};

}  // namespace Skyrig
