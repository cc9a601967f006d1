/*
 * Rebuilds a recorded run's start inside a fresh runtime and feeds the recorded frames through it;
 * the headless way then compares the new result line with the recorded one. Both the headless and
 * the windowed way go through startReplay, which must come after the runtime is built and before
 * its first scene loads. Both take the seed and scene from the run's header and write to a scratch
 * folder. Failures travel as text in an error string, where empty means none.
 */
#include "platform/app/replay.h"

#include <cstdio>
#include <memory>

#include "platform/app/game_recorder.h"
#include "platform/app/result_line.h"
#include "platform/app/run_folder.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/replay/replay_input.h"

namespace engine {

// The null check on hooks.runs must stay first: the later checks, and startReplay after them,
// dereference it without testing.
std::string unplayableBecause(const Run& run, const GameHooks& hooks) {
    const RunHeader& h = run.header;
    if (!hooks.runs) return "this game replays no runs";
    if (h.gameVersion != SKYRIG_VERSION)
        return concat("the run is of skyrig ", h.gameVersion, "; this is skyrig ", SKYRIG_VERSION);
    if (!hooks.runs->isGameScene(h.scene)) return concat("the run names the scene \"", h.scene, "\", where no game is played");
    if (h.courseFingerprint != hooks.runs->courseFingerprint())
        return "the run flew a course of other content (another build's course) than this game's";
    return "";
}

// The game's own start is applied first, so a refusal returns with the clock, screen and input
// untouched. The runtime is handed a pointer to input, so input must live as long as frames run.
bool startReplay(Runtime& rt, const Run& run, InputSource& input, std::string& error) {
    const RunHeader& h = run.header;
    if (!rt.hooks().runs->applyStart(h, error)) return false;
    rt.recorder().replayCourse(RunCourse{h.course, h.seed});
    TimeState& t = rt.engine().time();
    t.time = h.clock.time;
    t.unscaledTime = h.clock.unscaledTime;
    t.physicsAccumulator = h.clock.physicsAccumulator;
    t.timeScale = h.clock.timeScale;
    t.fixedDeltaTime = h.clock.fixedDeltaTime;
    t.maxPhysicsStepsPerFrame = h.clock.maxPhysicsStepsPerFrame;
    t.frameCount = h.clock.frameCount;
    Screen::setSize(h.screen.width, h.screen.height);
    Screen::setDpi(h.screen.dpi);
    rt.input().restore(h.input);
    rt.setInputSource(&input);
    return true;
}

ReplayResult replayRun(const Run& run, const GameHooks& hooks) {
    ReplayResult out;
    out.recordedLine = run.header.result;
    out.error = unplayableBecause(run, hooks);
    if (!out.error.empty()) return out;
    // Declared before the runtime, hence destroyed after it: the folder is removed only once the
    // stores in it are gone.
    auto folder = RunFolder::scratch(out.error);
    if (!folder) return out;
    CommandLine cl;
    cl.headless = true;
    // Must be set before rt is built, as the Runtime constructor seeds the engine's random numbers
    // from it.
    cl.seed = run.header.seed;
    cl.seedGiven = true;
    cl.scene = run.header.scene;
    cl.dataDir = folder->path().string();
    Runtime rt(cl, hooks);
    ReplayInput input(run);
    if (!startReplay(rt, run, input, out.error)) return out;
    if (!rt.loadFirstScene()) {
        out.error = concat("the scene \"", run.header.scene, "\" did not load");
        return out;
    }
    while (input.advance()) {
        rt.runFrame(input.frameTime());
        ++out.frames;
        // Tested after the count, so the last frame is included: if playing() turns false in the
        // third frame, frames is 3, even with more recorded.
        if (!rt.recorder().playing()) break;
    }
    rt.recorder().finishNow();
    if (rt.recorder().gamesEnded() == 0) {
        out.error = "the run's scene played no game";
        return out;
    }
    out.resultLine = rt.recorder().lastLine();
    out.played = true;
    return out;
}

// A run that fails to read leaves played false, so matches() is false too.
ReplayResult replayRun(std::span<const std::uint8_t> bytes, const GameHooks& hooks) {
    ReplayResult out;
    auto run = readRun(bytes, out.error);
    if (!run) return out;
    return replayRun(*run, hooks);
}

namespace {

int replayInWindow(const CommandLine& given, const Run& run, const GameHooks& hooks) {
    CommandLine cl = given;
    std::string error;
    // Never the player's own folder: the replay puts the run's saved progress in place.
    auto folder = RunFolder::scratch(error);
    if (!folder) {
        std::fprintf(stderr, "skyrig: %s\n", error.c_str());
        return 1;
    }
    cl.dataDir = folder->path().string();
    cl.seed = run.header.seed;
    cl.seedGiven = true;
    cl.scene = run.header.scene;
    // The window the game had, so the picture is the one the player saw.
    cl.settings.push_back(concat("window.width=", run.header.screen.width));
    cl.settings.push_back(concat("window.height=", run.header.screen.height));
    ReplayInput input(run);
    WindowHooks windowHooks;
    windowHooks.replay = &input;
    windowHooks.beforeFirstScene = [&](Runtime& rt) {
        if (startReplay(rt, run, input, error)) return true;
        logError(error);
        return false;
    };
    // Returns the runner's status without comparing result lines. The runtime is made from the
    // edited cl, not from given.
    return runWindow(cl, [&] { return std::make_unique<Runtime>(cl, hooks); }, windowHooks);
}

}  // namespace

int runReplay(const CommandLine& cl, const GameHooks& hooks) {
    std::string error;
    auto run = readRunFile(*cl.replay, error);
    if (run) error = unplayableBecause(*run, hooks);
    if (!error.empty()) {
        std::fprintf(stderr, "skyrig: %s: %s\n", cl.replay->c_str(), error.c_str());
        return 1;
    }
    if (cl.window) return replayInWindow(cl, *run, hooks);
    const ReplayResult r = replayRun(*run, hooks);
    if (!r.played) {
        std::fprintf(stderr, "skyrig: %s: %s\n", cl.replay->c_str(), r.error.c_str());
        return 1;
    }
    // Printed before the comparison, so a differing line still reaches standard output, while the
    // complaint goes to standard error.
    printResultLine(r.resultLine);
    if (!r.matches()) {
        std::fprintf(stderr, "skyrig: %s: the replay's line is not the line its game printed:\n  %s\n",
                     cl.replay->c_str(), r.recordedLine.c_str());
        return 1;
    }
    log(concat("replayed ", r.frames, " frames: the line its game printed"));
    return 0;
}

}  // namespace engine
