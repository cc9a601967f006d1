#pragma once
// A run: one game as it was played, enough to play it again exactly. The engine is
// deterministic for a given start and the same frame times and input, so a run holds the
// start (the game's version, the course, the seed, the settings the game read, the clock, the
// screen, what the input system carried in) and, for each frame, the frame time and the input
// the game read. run_file.h turns a run into bytes and back; docs/runs.md gives the format.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace engine {

// The limits a run read from outside must keep (anything past them is refused, not cut).
inline constexpr std::size_t kMaxRunFileBytes = 8u << 20;       // the file as stored
inline constexpr std::size_t kMaxRunBodyBytes = 64u << 20;      // what it inflates to
inline constexpr std::uint64_t kMaxRunFrames = 2'000'000;
inline constexpr double kMaxRunSeconds = 2.0 * 60 * 60;         // of frame time, summed
inline constexpr std::size_t kMaxRunText = 4096;                // a name, a version, a result line
inline constexpr std::size_t kMaxRunSettings = 256;
inline constexpr std::size_t kMaxRunSections = 16;
inline constexpr std::size_t kMaxRunSectionBytes = 4u << 20;
inline constexpr std::size_t kMaxRunTouches = 16;
inline constexpr std::size_t kMaxRunKeys = 64;
inline constexpr float kMaxRunCoordinate = 1e7f;                // pixels, g, stick: any reading past it is damage
inline constexpr int kMaxRunScreenSide = 32768;

// A course: its name ("" for a launch's own, e.g. "daily 2025-06-01" for the day's) and its
// seed, with which the engine's random numbers are seeded as the game's scene is built.
struct RunCourse {
    std::string name;
    std::uint64_t seed = 0;
};

// The engine's clock when the game's scene was built (TimeState's lasting fields).
struct RunClock {
    double time = 0.0;
    double unscaledTime = 0.0;
    double physicsAccumulator = 0.0;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    int maxPhysicsStepsPerFrame = 8;
    std::uint64_t frameCount = 0;
};

struct RunScreen {
    int width = 1280;
    int height = 720;
    float dpi = 96.f;
    bool operator==(const RunScreen&) const = default;
};

// One value the game read when the game started: a setting, a copy the menu made, a saved key.
struct RunSetting {
    std::string name;
    std::int64_t value = 0;
    bool operator==(const RunSetting&) const = default;
};

// Data of the game's own that travels with a run (the path a ghost flies): named bytes the
// engine keeps but does not read.
struct RunSection {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

struct RunHeader {
    std::string gameVersion;     // the version of the game that played it
    std::string course;          // which course: "" a launch's own, or e.g. "daily 2025-06-01"
    std::uint64_t seed = 0;      // the course's seed: the engine's random numbers at the game's start
    std::uint64_t courseFingerprint = 0;  // of the course's content, so another build's course is known
    std::string scene;           // the scene the game is played in
    int aircraft = 0;
    std::vector<RunSetting> settings;
    RunClock clock;
    RunScreen screen;
    bool holdsPointer = false;   // the source had a pointer to hold (a window's mouse)
    InputCarry input;            // what the input system carried into the game's first frame
    std::string result;          // the `result` line the game printed
    std::vector<RunSection> sections;

    const RunSetting* setting(const std::string& name) const;
    const RunSection* section(const std::string& name) const;
};

struct RunFrame {
    float dt = 0.f;       // the frame time the engine was given
    RawInput input;       // what the game read at the frame's start
    RunScreen screen;     // the screen during the frame
};

// A run read back: its header and its frames, still encoded (RunFrames reads them one by one,
// so a long run costs its file's size in memory, not a RawInput a frame).
struct Run {
    RunHeader header;
    std::vector<std::uint8_t> frames;
    std::uint64_t frameCount = 0;
    double seconds = 0.0;  // the frame times summed
};

}  // namespace engine
