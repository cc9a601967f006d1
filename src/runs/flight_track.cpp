#include "runs/flight_track.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/replay/byte_stream.h"

namespace Skyrig {

namespace {

constexpr double kPositionSteps = 8.0;    // per unit
constexpr double kTurnSteps = 2048.0;     // per unit of a quaternion's component
constexpr double kMaxCoordinate = 1e7;    // past this a decoded position is damage
constexpr std::size_t kValues = 8;        // time, x, y, z, and the turn's w, x, y, z

std::array<std::int64_t, kValues> quantised(const FlightTrack::Sample& s) {
    // The same turn either sign; w >= 0 keeps neighbouring samples close.
    const float sign = s.rotation.w < 0.f ? -1.f : 1.f;
    return {std::llround(s.time * 1000.0),
            std::llround(s.position.x * kPositionSteps),
            std::llround(s.position.y * kPositionSteps),
            std::llround(s.position.z * kPositionSteps),
            std::llround(sign * s.rotation.w * kTurnSteps),
            std::llround(sign * s.rotation.x * kTurnSteps),
            std::llround(sign * s.rotation.y * kTurnSteps),
            std::llround(sign * s.rotation.z * kTurnSteps)};
}

}  // namespace

void FlightTrack::add(double time, engine::Vec3 position, engine::Quat rotation) {
    if (!samples_.empty() && time <= samples_.back().time) return;
    if (samples_.size() >= kMaxSamples) return;
    samples_.push_back({time, position, rotation});
}

FlightTrack::Sample FlightTrack::at(double time, std::size_t& hint) const {
    if (samples_.empty()) return {};
    if (hint >= samples_.size()) hint = 0;
    // Forward from the hint while the next sample is not past `time`; back when it is before.
    while (hint > 0 && samples_[hint].time > time) --hint;
    while (hint + 1 < samples_.size() && samples_[hint + 1].time <= time) ++hint;
    const Sample& a = samples_[hint];
    if (time <= a.time || hint + 1 >= samples_.size()) return a;
    const Sample& b = samples_[hint + 1];
    const float f = static_cast<float>((time - a.time) / (b.time - a.time));
    Sample s;
    s.time = time;
    s.position = a.position + (b.position - a.position) * f;
    // Samples a quarter of a second apart turn little between them: the normalised straight
    // blend of the two quaternions is the turn between them, near enough, and costs no trig.
    const engine::Quat to = glm::dot(a.rotation, b.rotation) < 0.f ? -b.rotation : b.rotation;
    const engine::Quat mixed = a.rotation * (1.f - f) + to * f;
    s.rotation = mixed / glm::length(mixed);
    return s;
}

std::vector<std::uint8_t> FlightTrack::encode() const {
    std::vector<std::uint8_t> out;
    engine::ByteWriter w(out);
    w.varint(samples_.size());
    std::vector<std::array<std::int64_t, kValues>> q;
    q.reserve(samples_.size());
    for (const Sample& s : samples_) q.push_back(quantised(s));
    // One value at a time through every sample (all the times, then all the x...): numbers of
    // one kind side by side are what deflate packs best.
    for (std::size_t i = 0; i < kValues; ++i) {
        std::int64_t last = 0, lastStep = 0;
        for (const auto& sample : q) {
            const std::int64_t step = sample[i] - last;
            w.svarint(step - lastStep);
            lastStep = step;
            last = sample[i];
        }
    }
    return out;
}

std::optional<FlightTrack> FlightTrack::decode(std::span<const std::uint8_t> bytes) {
    engine::ByteReader r(bytes);
    std::uint64_t n = 0;
    if (!r.varint(n) || n > kMaxSamples) return std::nullopt;
    // Each value's bytes can be no fewer than one a sample: a count beyond them is damage.
    if (n > r.remaining()) return std::nullopt;
    std::vector<std::array<std::int64_t, kValues>> q(static_cast<std::size_t>(n));
    const std::int64_t limit = std::int64_t{1} << 50;
    for (std::size_t i = 0; i < kValues; ++i) {
        std::int64_t last = 0, lastStep = 0;
        for (auto& sample : q) {
            std::int64_t change = 0;
            if (!r.svarint(change) || change > limit || change < -limit) return std::nullopt;
            lastStep += change;
            if (lastStep > limit || lastStep < -limit) return std::nullopt;
            last += lastStep;
            if (last > limit || last < -limit) return std::nullopt;
            sample[i] = last;
        }
    }
    FlightTrack track;
    track.samples_.reserve(q.size());
    for (const auto& v : q) {
        Sample s;
        s.time = static_cast<double>(v[0]) / 1000.0;
        s.position = engine::Vec3(static_cast<float>(v[1] / kPositionSteps), static_cast<float>(v[2] / kPositionSteps),
                                  static_cast<float>(v[3] / kPositionSteps));
        const engine::Quat turn(static_cast<float>(v[4] / kTurnSteps), static_cast<float>(v[5] / kTurnSteps),
                                static_cast<float>(v[6] / kTurnSteps), static_cast<float>(v[7] / kTurnSteps));
        // Off one by the rounding; far off it is no turn.
        const float length = glm::length(turn);
        if (!(length > 0.9f && length < 1.1f)) return std::nullopt;
        s.rotation = turn / length;
        for (float c : {s.position.x, s.position.y, s.position.z})
            if (!(std::fabs(c) <= kMaxCoordinate)) return std::nullopt;
        // Times only go forward (at least a millisecond a sample).
        if (!track.samples_.empty() && !(s.time > track.samples_.back().time)) return std::nullopt;
        if (s.time < 0) return std::nullopt;
        track.samples_.push_back(s);
    }
    if (r.remaining() != 0) return std::nullopt;
    return track;
}

}  // namespace Skyrig
