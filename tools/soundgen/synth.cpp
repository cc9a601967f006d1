/*
 * Builds sounds sample by sample in float buffers. `addNote` multiplies an oscillator by an
 * envelope and adds the result to what the buffer holds, so notes overlap freely and may pass 1
 * until `normalize` rescales the finished mix. `Noise` and `LowPass` carry state between calls, so
 * their output depends on the order of calls.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 Hz.
double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double oscillator(Wave wave, double phase, double hz, double maxHz) {
    const double x = 2.0 * kPi * phase;
    if (wave == Wave::Sine) return std::sin(x);
    // For 5000 Hz with a limit of 19845, harmonics 1 and 3 are summed and 5 (25000 Hz) ends the
    // loop.
    double sum = 0;
    // Odd harmonics: 1/k for a square, alternating 1/k^2 for a triangle.
    for (int k = 1; k * hz < maxHz && k <= 15; k += 2) {
        if (wave == Wave::Square) {
            sum += std::sin(k * x) / k;
        } else {
            const double sign = ((k - 1) / 2) % 2 == 0 ? 1.0 : -1.0;
            sum += sign * std::sin(k * x) / (k * k);
        }
    }
    return wave == Wave::Square ? sum * 4.0 / kPi : sum * 8.0 / (kPi * kPi);
}

double Envelope::level(double t, double held) const {
    auto onLevel = [&](double u) {
        if (u < attack) return u / attack;
        const double d = u - attack;
        // Exponential fall towards the sustain level, mostly done after `decay` seconds.
        return sustain + (1.0 - sustain) * std::exp(-4.0 * d / decay);
    };
    if (t < 0) return 0;
    if (t < held) return onLevel(t);
    // The release starts from the level reached at `held`, not from `sustain`, so a note let go
    // during its attack has no jump: with attack 0.008 and held 0.004 it falls from 0.5.
    const double r = t - held;
    if (r >= release) return 0;
    return onLevel(held) * (1.0 - r / release);
}

void addNote(std::vector<float>& out, int sampleRate, const Note& note, bool wrap) {
    const auto size = static_cast<long>(out.size());
    if (size == 0) return;
    const long first = std::lround(note.start * sampleRate);
    const long count = static_cast<long>(std::ceil((note.held + note.envelope.release) * sampleRate));
    const double maxHz = 0.45 * sampleRate;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (wrap) {
            // A remainder keeps its sign in C++, so `note.start` must not be negative.
            at %= size;
        } else if (at >= size) {
            break;
        }
        const double t = static_cast<double>(i) / sampleRate;
        out[static_cast<std::size_t>(at)] +=
            static_cast<float>(note.gain * note.envelope.level(t, note.held) * oscillator(note.wave, t * note.hz, note.hz, maxHz));
    }
}

double Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // A xorshift state that is not zero never becomes zero, so the result stays strictly above -1
    // and below 1.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double LowPass::step(double in, double cutoffHz, int sampleRate) {
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / sampleRate);
    y_ += a * (in - y_);
    return y_;
}

void normalize(std::vector<float>& samples, double peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty buffer has no peak to divide by and is left as it is.
    if (loudest <= 0) return;
    const auto scale = static_cast<float>(peak / loudest);
    for (float& s : samples) s *= scale;
}

}  // namespace soundgen
