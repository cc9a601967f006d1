#pragma once
// The path an aircraft flew, for a ghost to fly again: where it was and how it was turned,
// sampled every kStep seconds of game time from the game's first frame. It travels with the
// game's run as the section "track": times in milliseconds, positions in 1/64 of a unit and
// the turn as a unit quaternion in steps of 1/16384, each written as its change from the change
// before (a steady flight changes little), so a five-minute path takes a few kilobytes.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace Skyrig {

class FlightTrack {
public:
    static constexpr double kStep = 0.25;  // seconds between samples
    static constexpr std::size_t kMaxSamples = 2u * 60 * 60 * 4;  // two hours of them
    static constexpr const char* kSection = "track";

    struct Sample {
        double time = 0;  // game seconds since the game's first frame
        engine::Vec3 position{0};
        engine::Quat rotation{1, 0, 0, 0};
    };

    // Adds a sample (later than the last one; earlier ones are passed over).
    void add(double time, engine::Vec3 position, engine::Quat rotation);
    const std::vector<Sample>& samples() const { return samples_; }
    bool empty() const { return samples_.empty(); }
    double duration() const { return samples_.empty() ? 0.0 : samples_.back().time; }

    // Where the aircraft was at `time`, between the samples on either side (the first sample
    // before the track, the last after it). `hint` is where the last look-up ended, so that a
    // game's look-ups, each a little later, cost a step or two.
    Sample at(double time, std::size_t& hint) const;

    std::vector<std::uint8_t> encode() const;
    // Empty for bytes that are no track (damaged, or past kMaxSamples).
    static std::optional<FlightTrack> decode(std::span<const std::uint8_t> bytes);

private:
    std::vector<Sample> samples_;
};

}  // namespace Skyrig
