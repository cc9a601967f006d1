#pragma once
// The few synthesis pieces the game's sounds are made of: band-limited oscillators, note
// envelopes, a deterministic noise source and a one-pole filter. Everything is a pure
// function of its inputs, so the generated files are the same on every build.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr double kPi = 3.14159265358979323846;

double midiToHz(int note);

enum class Wave { Sine, Square, Triangle };

// One sample of a waveform at `phase` (cycles), summed from its first harmonics so that no
// partial lies above `maxHz` for a tone of `hz` (no aliasing, no harsh edges).
double oscillator(Wave wave, double phase, double hz, double maxHz);

struct Envelope {
    double attack = 0.005;  // seconds from 0 to full
    double decay = 0.2;     // seconds from full to the sustain level
    double sustain = 0.6;   // level held while the note is on, 0..1
    double release = 0.1;   // seconds from the note's end down to exactly 0
    // The level `t` seconds after the note began, for a note held `held` seconds.
    double level(double t, double held) const;
};

struct Note {
    double start = 0;  // seconds
    double held = 0;   // seconds
    double hz = 440;
    double gain = 1;
    Wave wave = Wave::Sine;
    Envelope envelope;
};

// Adds a note into `out` (sampleRate frames a second). With `wrap`, what runs past the end
// comes in again at the start, so the buffer repeats seamlessly as a loop.
void addNote(std::vector<float>& out, int sampleRate, const Note& note, bool wrap);

// White noise in -1..1 from a fixed seed (xorshift32).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double next();

private:
    std::uint32_t state_;
};

// A one-pole low-pass filter; the cutoff may change from sample to sample.
class LowPass {
public:
    double step(double in, double cutoffHz, int sampleRate);

private:
    double y_ = 0;
};

// Scales the whole buffer so its loudest sample is `peak`.
void normalize(std::vector<float>& samples, double peak);

}  // namespace soundgen
