// What a ghost costs a frame: the same recorded bot game (seed 2) played again headless from its
// run, once in a data folder that keeps it as the best run of its aircraft and course (so its
// ghost flies beside it all game) and once in one that keeps nothing, in turn, kRounds times.
// Counters (medians of the rounds):
//   frame_us_with_ghost, frame_us_without   a frame of the game, microseconds
//   ghost_us_per_frame                      their difference
//   ghost_percent                           of a frame without
//   ghost_step_ns                           the ghost's own step alone (its place on its path),
//                                           nanoseconds, timed over the whole path
// Both games give the same line (checked): the ghost changes nothing of the game. Headless
// frames draw nothing; in a window the ghost is one more instance in one more draw call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_hooks.h"
#include "platform/app/game_recorder.h"
#include "platform/app/replay.h"
#include "platform/app/runtime.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/replay/replay_input.h"
#include "platform/scene_io/type_registry.h"
#include "players/run_players.h"
#include "runs/flight_track.h"
#include "support/steady_figures.h"

namespace {
namespace fs = std::filesystem;

constexpr int kRounds = 5;
constexpr std::uint64_t kSeed = 2;

engine::CommandLine commandLine(const fs::path& data) {
    engine::CommandLine cl;
    cl.headless = true;
    cl.seed = kSeed;
    cl.seedGiven = true;
    cl.scene = "main";
    cl.dataDir = data.string();
    return cl;
}

// The bot's game, played to its end in `data`, which keeps it as the best run; its file.
fs::path playTheGame(const engine::GameHooks& hooks, const fs::path& data) {
    engine::CommandLine cl = commandLine(data);
    cl.bot = true;
    cl.record = (data / "game.run").string();
    engine::Runtime rt(cl, hooks, Skyrig::players());
    rt.startPlayer("bot");
    rt.loadFirstScene();
    while (rt.recorder().playing() && rt.engine().time().unscaledTime < 20 * 60) rt.runFrame(1.f / 60.f);
    return *cl.record;
}

struct Played {
    double frameUs = 0;
    std::string line;
};

// The run played again in `data`, timed frame by frame.
Played replayIn(const engine::GameHooks& hooks, const engine::Run& run, const fs::path& data) {
    engine::Runtime rt(commandLine(data), hooks);
    engine::ReplayInput input(run);
    std::string error;
    if (!engine::startReplay(rt, run, input, error) || !rt.loadFirstScene()) throw std::runtime_error(error);
    std::uint64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    while (input.advance() && rt.recorder().playing()) {
        rt.runFrame(input.frameTime());
        ++frames;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    rt.recorder().finishNow();
    return {frames ? us / static_cast<double>(frames) : 0, rt.recorder().lastLine()};
}

void BM_GhostCost(benchmark::State& state) {
    engine::LogMute quiet;
    engine::GameHooks hooks = Skyrig::gameHooks();
    hooks.registerTypes(engine::TypeRegistry::global());
    const fs::path scratch = fs::temp_directory_path() / ("skyrig_bench_ghost_" + std::to_string(::getpid()));
    const fs::path withGhost = scratch / "with", without = scratch / "without";
    fs::create_directories(without);
    const fs::path file = playTheGame(hooks, withGhost);
    std::string error;
    const auto run = engine::readRunFile(file, error);
    if (!run || !fs::exists(withGhost / "runs")) {
        state.SkipWithError(("no kept run: " + error).c_str());
        return;
    }
    std::vector<double> with, none;
    std::string lineWith, lineWithout;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            // In turn, the order swapped each round, so neither gets the warmer caches.
            const bool ghostFirst = round % 2 == 0;
            for (int k = 0; k < 2; ++k) {
                const bool ghost = (k == 0) == ghostFirst;
                // A fresh folder each time, holding only the kept runs (or nothing).
                const fs::path data = scratch / ("round" + std::to_string(round) + (ghost ? "g" : "n"));
                fs::create_directories(data);
                if (ghost) fs::copy(withGhost / "runs", data / "runs", fs::copy_options::recursive);
                const Played p = replayIn(hooks, *run, data);
                (ghost ? with : none).push_back(p.frameUs);
                (ghost ? lineWith : lineWithout) = p.line;
            }
        }
    }
    // The ghost's own step: its place on the whole path, a frame's time apart.
    const engine::RunSection* section = run->header.section(Skyrig::FlightTrack::kSection);
    const auto track = section ? Skyrig::FlightTrack::decode(section->bytes) : std::nullopt;
    double stepNs = 0;
    if (track) {
        std::size_t hint = 0, steps = 0;
        float sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (double t = 0; t < track->duration(); t += 1.0 / 60.0, ++steps) sum += track->at(t, hint).position.x;
        stepNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(steps);
        benchmark::DoNotOptimize(sum);
    }
    const double w = bench_support::percentile(with, 0.5), n = bench_support::percentile(none, 0.5);
    state.counters["frame_us_with_ghost"] = w;
    state.counters["frame_us_without"] = n;
    state.counters["ghost_us_per_frame"] = w - n;
    state.counters["ghost_percent"] = n > 0 ? 100.0 * (w - n) / n : 0;
    state.counters["ghost_step_ns"] = stepNs;
    state.counters["same_line"] = lineWith == lineWithout && lineWith == run->header.result ? 1 : 0;
    std::error_code ec;
    fs::remove_all(scratch, ec);
}
BENCHMARK(BM_GhostCost)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
