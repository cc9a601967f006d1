#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace soundgen {

namespace {

// The music is at half the effects' rate: it is long, and nothing in it needs more.
constexpr int kThemeRate = 22050;
constexpr int kEffectRate = 44100;
constexpr double kBeat = 0.5;  // seconds: 120 beats a minute, a whole number of samples
constexpr int kBars = 16;

// Bass roots per bar (MIDI): C Am F G, twice, then F G Em Am, F G C G; the last G leads
// back into the first C when the music loops.
constexpr int kRoots[kBars] = {36, 45, 41, 43, 36, 45, 41, 43, 41, 43, 40, 45, 41, 43, 36, 43};

struct MelodyNote {
    double beat;    // from the start of the music
    double beats;   // length
    int midi;
};

// The melody, bar by bar (four beats each).
constexpr MelodyNote kMelody[] = {
    {0, 1, 76}, {1, 1, 79}, {2, 2, 84},                          // C
    {4, 1, 81}, {5, 1, 79}, {6, 2, 76},                          // Am
    {8, 1, 77}, {9, 1, 81}, {10, 1, 84}, {11, 1, 81},            // F
    {12, 2, 79}, {14, 1, 74}, {15, 1, 71},                       // G
    {16, 0.5, 76}, {16.5, 0.5, 76}, {17, 1, 79}, {18, 1, 76}, {19, 1, 72},  // C
    {20, 1, 69}, {21, 1, 72}, {22, 2, 76},                       // Am
    {24, 1, 77}, {25, 1, 76}, {26, 1, 74}, {27, 1, 72},          // F
    {28, 3, 74},                                                 // G
    {32, 1, 81}, {33, 1, 84}, {34, 1, 81}, {35, 1, 77},          // F
    {36, 1, 79}, {37, 1, 83}, {38, 2, 86},                       // G
    {40, 1, 83}, {41, 1, 79}, {42, 2, 76},                       // Em
    {44, 1, 84}, {45, 1, 83}, {46, 2, 81},                       // Am
    {48, 0.5, 81}, {48.5, 0.5, 79}, {49, 1, 77}, {50, 1, 81}, {51, 1, 84},  // F
    {52, 1, 83}, {53, 1, 81}, {54, 2, 79},                       // G
    {56, 1, 76}, {57, 1, 79}, {58, 2, 84},                       // C
    {60, 1, 86}, {61, 1, 83}, {62, 1, 79}, {63, 1, 74},          // G
};

void addAt(std::vector<float>& out, long at, double v) {
    const auto size = static_cast<long>(out.size());
    out[static_cast<std::size_t>(((at % size) + size) % size)] += static_cast<float>(v);
}

// A soft kick: a sine falling from 110 to 45 Hz, gone in 0.18 s.
void addKick(std::vector<float>& out, int rate, double start, double gain) {
    const long first = std::lround(start * rate);
    const long count = std::lround(0.18 * rate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = 45.0 + 65.0 * std::exp(-t / 0.03);
        phase += hz / rate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.05) * (1.0 - t / 0.18);
        addAt(out, first + i, gain * env * std::sin(2.0 * kPi * phase));
    }
}

// A closed hat: high-passed noise, 40 ms.
void addHat(std::vector<float>& out, int rate, double start, double gain, Noise& noise) {
    const long first = std::lround(start * rate);
    const long count = std::lround(0.04 * rate);
    LowPass low;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double n = noise.next();
        const double high = n - low.step(n, 3000.0, rate);
        const double env = std::min(1.0, t / 0.001) * std::exp(-t / 0.012) * (1.0 - t / 0.04);
        addAt(out, first + i, gain * env * high);
    }
}

// Ends a one-shot sound at exactly 0 over its last `seconds`.
void fadeOut(std::vector<float>& s, int rate, double seconds) {
    const auto n = std::min(s.size(), static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / n);
}

// A struck chime: partials at (inharmonic) ratios, each dying away at its own rate.
void addChime(std::vector<float>& out, int rate, double start, double hz, double gain) {
    struct Partial {
        double ratio, level, decay;
    };
    constexpr Partial partials[] = {{1.0, 1.0, 0.45}, {2.0, 0.45, 0.25}, {3.0, 0.22, 0.16},
                                    {4.16, 0.18, 0.10}, {5.43, 0.09, 0.06}};
    const long first = std::lround(start * rate);
    for (long i = first; i < static_cast<long>(out.size()); ++i) {
        const double t = static_cast<double>(i - first) / rate;
        const double attack = std::min(1.0, t / 0.001);
        double v = 0;
        for (const auto& p : partials)
            if (p.ratio * hz < 0.45 * rate) v += p.level * std::exp(-t / p.decay) * std::sin(2.0 * kPi * p.ratio * hz * t);
        out[static_cast<std::size_t>(i)] += static_cast<float>(gain * attack * v);
    }
}

}  // namespace

Sound theme() {
    const int rate = kThemeRate;
    std::vector<float> out(static_cast<std::size_t>(std::lround(kBars * 4 * kBeat * rate)), 0.f);

    Envelope lead{0.008, 0.25, 0.5, 0.06};
    for (const auto& m : kMelody)
        addNote(out, rate, {m.beat * kBeat, m.beats * kBeat * 0.9, midiToHz(m.midi), 0.30, Wave::Square, lead}, true);

    // Bass: root, octave, fifth, octave on the four beats of each bar.
    Envelope bass{0.006, 0.3, 0.7, 0.08};
    constexpr int pattern[4] = {0, 12, 7, 12};
    for (int bar = 0; bar < kBars; ++bar)
        for (int b = 0; b < 4; ++b) {
            const double start = (bar * 4 + b) * kBeat;
            addNote(out, rate, {start, kBeat * 0.8, midiToHz(kRoots[bar] + pattern[b]), 0.40, Wave::Triangle, bass}, true);
        }

    Noise noise(0x5eed1234u);
    for (int beat = 0; beat < kBars * 4; ++beat) {
        if (beat % 2 == 0) addKick(out, rate, beat * kBeat, 0.45);
        addHat(out, rate, (beat + 0.5) * kBeat, 0.07, noise);
    }
    normalize(out, 0.8);
    return {std::move(out), rate};
}

Sound button() {
    const int rate = kEffectRate;
    std::vector<float> out(static_cast<std::size_t>(0.06 * rate), 0.f);
    Noise noise(0xb077u);
    LowPass low;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double tone = std::sin(2.0 * kPi * 1500.0 * t) + 0.35 * std::sin(2.0 * kPi * 3100.0 * t);
        const double n = noise.next();
        const double attack = std::min(1.0, t / 0.0005);
        const double tick = (n - low.step(n, 2000.0, rate)) * std::exp(-t / 0.002);
        out[i] = static_cast<float>(attack * (std::exp(-t / 0.009) * tone + 0.5 * tick));
    }
    fadeOut(out, rate, 0.01);
    normalize(out, 0.7);
    return {std::move(out), rate};
}

Sound tin() {
    const int rate = kEffectRate;
    std::vector<float> out(static_cast<std::size_t>(0.9 * rate), 0.f);
    addChime(out, rate, 0.0, 1568.0, 1.0);  // G6
    fadeOut(out, rate, 0.1);
    normalize(out, 0.7);
    return {std::move(out), rate};
}

Sound tin2() {
    const int rate = kEffectRate;
    std::vector<float> out(static_cast<std::size_t>(1.1 * rate), 0.f);
    addChime(out, rate, 0.0, 1318.5, 0.8);   // E6
    addChime(out, rate, 0.11, 1975.5, 1.0);  // B6, a fifth above
    fadeOut(out, rate, 0.1);
    normalize(out, 0.7);
    return {std::move(out), rate};
}

Sound boom() {
    const int rate = kEffectRate;
    const double length = 1.8;
    std::vector<float> out(static_cast<std::size_t>(length * rate), 0.f);
    Noise noise(0xb00au);
    LowPass first, second;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The blast's brightness falls from 3 kHz to a 120 Hz rumble within the first second.
        const double cutoff = 120.0 + 2880.0 * std::exp(-t / 0.18);
        const double rumble = second.step(first.step(noise.next(), cutoff, rate), cutoff, rate);
        const double blast = std::min(1.0, t / 0.003) * (0.75 * std::exp(-t / 0.30) + 0.25 * std::exp(-t / 0.9));
        const double hz = 35.0 + 40.0 * std::exp(-t / 0.12);
        phase += hz / rate;
        const double thump = std::min(1.0, t / 0.002) * std::exp(-t / 0.25) * std::sin(2.0 * kPi * phase);
        out[i] = static_cast<float>(3.0 * blast * rumble + 0.6 * thump);
    }
    fadeOut(out, rate, 0.05);
    normalize(out, 0.9);
    return {std::move(out), rate};
}

Sound whoosh() {
    const int rate = kEffectRate;
    const double length = 0.7;
    std::vector<float> out(static_cast<std::size_t>(length * rate), 0.f);
    Noise noise(0x5eedu);
    LowPass low, lower;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Air rushing past: noise whose brightness rises as the rock comes alongside and falls
        // as it goes by (as its pitch would), between two low-passes so that what is left is a
        // band about the cutoff.
        const double pass = std::exp(-std::pow((t - 0.22) / 0.13, 2.0));
        const double cutoff = 350.0 + 2600.0 * pass;
        const double n = noise.next();
        const double band = low.step(n, cutoff, rate) - lower.step(n, cutoff * 0.25, rate);
        const double swell = std::min(1.0, t / 0.05) * (0.25 + 0.75 * pass) * std::exp(-std::max(0.0, t - 0.3) / 0.15);
        out[i] = static_cast<float>(band * swell);
    }
    fadeOut(out, rate, 0.08);
    normalize(out, 0.8);
    return {std::move(out), rate};
}

}  // namespace soundgen
