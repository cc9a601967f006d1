// The headless main scene flown by the bot for 10 minutes of game time (a new game is loaded
// whenever one ends, as the retry button would). Counters:
//   frames_per_second  simulated frames per second of real time
//   ratio_vs_physics   a whole frame's cost over the cost of its physics steps alone
//   allocs_per_frame   heap allocations in steady frames (no copy made or destroyed, no load)
//   peak_rss_mb, rss_growth_mb (resident memory from minute 1 to minute 10)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game/bot/game_record.h"
#include "game/bot/ring_bot.h"
#include "game_hooks.h"
#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/recording_game_services.h"
#include "platform/services/services.h"
#include "platform/ui/ui_system.h"
#include "support/allocation_counter.h"

namespace {

using clock_type = std::chrono::steady_clock;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The physics world, timed.
class TimedPhysics : public engine::PhysicsWorld {
public:
    double seconds = 0;
    void physicsStep(float dt) override {
        auto t0 = clock_type::now();
        PhysicsWorld::physicsStep(dt);
        seconds += std::chrono::duration<double>(clock_type::now() - t0).count();
    }
};

void BM_BotFlight(benchmark::State& state) {
    engine::LogMute quiet;  // the game's per-frame log lines stay out of the figures
    static bool registered = [] {
        Skyrig::registerAllTypes(engine::TypeRegistry::global());
        return true;
    }();
    (void)registered;
    auto prefs = engine::PrefsStore::inMemory();
    const engine::Installed<engine::PrefsStore> prefsInstalled(prefs.get());
    engine::RecordingAnalytics analytics;
    engine::RecordingGameServices games;
    engine::ScopedServices services(&analytics, &games);

    for (auto _ : state) {
        engine::SceneLoader loader;
        const engine::Installed<engine::SceneLoader> loaderInstalled(&loader);
        engine::InputSystem input;
        engine::UiSystem ui;
        TimedPhysics physics;
        Skyrig::RingBot bot;
        engine::Engine eng;
        eng.random().seed(7);
        eng.scenes().setSource(std::make_unique<engine::SceneFileSource>(loader));
        input.setSource(&bot);
        eng.addSubsystem(input);
        eng.addSubsystem(ui);
        eng.addSubsystem(physics);

        auto startGame = [&] {
            eng.scenes().loadSceneNow("main");
            Skyrig::gameHooks().onSceneLoaded(eng);  // the record a bot game is watched by
        };
        startGame();
        const float dt = 1.f / 60.f;
        const long frames = 10 * 60 * 60;
        double frameSeconds = 0, rssAtMinute1 = 0;
        long steadyFrames = 0, steadyAllocs = 0, gamesPlayed = 1;
        double overAt = -1;
        for (long f = 0; f < frames; ++f) {
            std::size_t objectsBefore = eng.liveObjectCount();
            std::uint64_t createdBefore = eng.objectsCreated();
            long allocBefore = bench_support::allocationCount();
            auto t0 = clock_type::now();
            eng.runFrame(dt);
            frameSeconds += std::chrono::duration<double>(clock_type::now() - t0).count();
            long allocs = bench_support::allocationCount() - allocBefore;
            bool loaded = false;
            auto* record = eng.findObjectOfType<Skyrig::GameRecord>();
            if (record && record->over() && overAt < 0) overAt = eng.time().time;
            if (overAt >= 0 && eng.time().time - overAt > 1.0) {
                startGame();  // the retry
                overAt = -1;
                ++gamesPlayed;
                loaded = true;
            }
            if (!loaded && eng.liveObjectCount() == objectsBefore && eng.objectsCreated() == createdBefore) {
                ++steadyFrames;
                steadyAllocs += allocs;
            }
            if (f == 60 * 60) rssAtMinute1 = residentMb();
        }
        double physicsSeconds = physics.seconds;
        state.counters["frames_per_second"] = static_cast<double>(frames) / frameSeconds;
        state.counters["ratio_vs_physics"] = physicsSeconds > 0 ? frameSeconds / physicsSeconds : 0;
        state.counters["allocs_per_frame"] = steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0;
        state.counters["steady_frames"] = static_cast<double>(steadyFrames);
        state.counters["games"] = static_cast<double>(gamesPlayed);
        state.counters["peak_rss_mb"] = peakResidentMb();
        state.counters["rss_growth_mb"] = residentMb() - rssAtMinute1;
        input.setSource(nullptr);
        eng.removeSubsystem(physics);
    }
}

}  // namespace

BENCHMARK(BM_BotFlight)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
