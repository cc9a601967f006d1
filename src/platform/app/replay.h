#pragma once
// Replaying a run: the door for whatever plays runs again and looks at what they give - the
// `skyrig --replay` mode, a server that replays the runs players send, the tests.
//
// A run is read from bytes (readRun, run_file.h: it checks all of it and plays nothing), then
// checked against this game (the same version, a scene that is a game, the same course
// content), then played headless from its recorded start in a scratch data folder of its own:
// the course's seed, the saved progress, the menu's choices, the clock, the screen and the
// input's carried state are put back as the game had them, each frame gets its recorded time
// and input, and the game's `result` line is taken by the rule the recording game used
// (game_recorder.h). The same game gives the same line, bit for bit.
//
//   std::string error;
//   std::optional<engine::Run> run = engine::readRun(bytes, error);   // or readRunFile(path, error)
//   if (!run) refuse(error);
//   engine::ReplayResult r = engine::replayRun(*run, Skyrig::gameHooks());
//   r.played (false: r.error says why not), r.resultLine, r.matches() (the line its game printed)
//
// The game's scene types must be registered first: runApplication does it, a program of its
// own calls hooks.registerTypes(engine::TypeRegistry::global()) once. One replay at a time in a
// process (it installs the engine's services while it runs); each leaves nothing behind but
// the screen size it last set.
#include <cstdint>
#include <span>
#include <string>

#include "platform/app/command_line.h"
#include "platform/app/runtime.h"
#include "platform/replay/run_file.h"

namespace engine {

struct ReplayResult {
    bool played = false;        // false: refused or failed, and `error` says why
    std::string error;
    std::string resultLine;     // the replay's own line
    std::string recordedLine;   // the line the run says its game printed
    std::uint64_t frames = 0;   // frames played
    bool matches() const { return played && !recordedLine.empty() && resultLine == recordedLine; }
};

// Why this game cannot play the run ("" when it can).
std::string unplayableBecause(const Run& run, const GameHooks& hooks);
// Plays a run read and checked before.
ReplayResult replayRun(const Run& run, const GameHooks& hooks);
// Reads, checks and plays.
ReplayResult replayRun(std::span<const std::uint8_t> bytes, const GameHooks& hooks);

// Puts the run's start back into a runtime made for it (headless or in a window) and makes
// `input` what the game reads: the course, the game's settings, the clock, the screen, the
// input's carried state. The first scene (the run's) is loaded after this. False, with
// `error`, when the game refused the start.
bool startReplay(Runtime& runtime, const Run& run, InputSource& input, std::string& error);

// skyrig --replay FILE [--window]: the run's line on standard output; exit status 0 when the
// replay gave the line its game printed, 1 when the file was refused or the line differs.
int runReplay(const CommandLine& commandLine, const GameHooks& hooks);

}  // namespace engine
