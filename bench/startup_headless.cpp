// Headless start-up: from a process's launch to the end of its first frame of "main".
//   game: the application as `skyrig --headless --bot` starts it (the command line, the data
//         folder's lock, the stores, the services, the sound, the runtime's subsystems, the
//         scene), timed from inside the game's first look at the frame it ran.
//   bare: the smallest set-up that runs the same scene: the types, an engine with input, UI
//         and physics, the saved progress in memory and recording services, the scene, one
//         frame.
// The game's data folder is made by one untimed launch first: the figure is a returning
// player's start; a first launch into a new folder each time is timed beside it
// (startup_ms_headless_first, startup_ratio_headless_first). Launched in turn, the order swapped each round, kRuns times each (counters
// startup_ms_headless, startup_ms_bare, startup_ratio_headless of the medians). This binary
// launches itself with --game-child or --bare-child.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game_hooks.h"
#include "game_types.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/locator.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/scene_io/type_registry.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/recording_game_services.h"
#include "platform/services/services.h"
#include "platform/ui/ui_system.h"
#include "players/run_players.h"
#include "support/child_launch.h"
#include "support/steady_figures.h"

namespace {
namespace fs = std::filesystem;

constexpr int kRuns = 9;

void sayFirstFrame() {
    std::printf("first_frame_ns=%lld\n", bench_support::steadyNs());
    std::fflush(stdout);
}

// Milliseconds from just before this binary's launch with `args` to its first frame's end;
// negative when it did not say.
double timeToFirstFrame(const std::vector<std::string>& args) {
    return bench_support::timeToFirstFrame(fs::read_symlink("/proc/self/exe").string(), args);
}

double median(const std::vector<double>& v) { return bench_support::percentile(v, 0.5); }

void BM_StartupHeadless(benchmark::State& state) {
    const fs::path scratch = fs::temp_directory_path() / ("skyrig_bench_startup_" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::vector<double> game, bare, first;
        // A returning player's start: the data folder and its stores are made by a first
        // launch that is not timed.
        const std::string data = (scratch / "data").string();
        timeToFirstFrame({"--game-child", data});
        for (int i = 0; i < kRuns; ++i) {
            for (int k = 0; k < 2; ++k) {
                if ((k == 0) == (i % 2 == 0)) {
                    game.push_back(timeToFirstFrame({"--game-child", data}));
                    first.push_back(timeToFirstFrame({"--game-child", (scratch / ("first" + std::to_string(i))).string()}));
                }
                else bare.push_back(timeToFirstFrame({"--bare-child"}));
            }
        }
        if (std::any_of(game.begin(), game.end(), [](double v) { return v < 0; }) ||
            std::any_of(bare.begin(), bare.end(), [](double v) { return v < 0; }) ||
            std::any_of(first.begin(), first.end(), [](double v) { return v < 0; })) {
            state.SkipWithError("a launched run did not report its first frame");
            break;
        }
        const double g = median(game), b = median(bare);
        state.counters["startup_ms_headless"] = g;
        state.counters["startup_ms_bare"] = b;
        state.counters["startup_ratio_headless"] = g / b;
        // A first launch, which makes the folder and both stores (and waits for their disk writes).
        state.counters["startup_ms_headless_first"] = median(first);
        state.counters["startup_ratio_headless_first"] = median(first) / b;
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
}
BENCHMARK(BM_StartupHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

// The application's own headless start; the bot game's first "is it over?" comes right after
// the first frame, and the child leaves there.
class FirstFrameBot : public engine::RunPlayer {
public:
    explicit FirstFrameBot(std::unique_ptr<engine::RunPlayer> bot) : bot_(std::move(bot)) {}
    engine::InputSource& input() override { return bot_->input(); }
    void onSceneLoaded(engine::Engine& engine) override { bot_->onSceneLoaded(engine); }
    bool gameOver() const override {
        sayFirstFrame();
        std::_Exit(0);
    }
    std::string gameSummary(std::uint64_t, const std::string&) const override { return {}; }

private:
    std::unique_ptr<engine::RunPlayer> bot_;
};

int gameChild(const std::string& dataDir) {
    engine::PlayerRegistry players = Skyrig::players();
    players.add("bot", [](const engine::CommandLine& cl) {
        return std::make_unique<FirstFrameBot>(Skyrig::players().make("bot", cl));
    });
    std::string a0 = "skyrig", a1 = "--headless", a2 = "--bot", a3 = "--data-dir";
    std::string a4 = dataDir;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
    return engine::runApplication(5, argv, Skyrig::gameHooks(), players);
}

int bareChild() {
    Skyrig::registerAllTypes(engine::TypeRegistry::global());
    auto prefs = engine::PrefsStore::inMemory();
    const engine::Installed<engine::PrefsStore> prefsInstalled(prefs.get());
    engine::RecordingAnalytics analytics;
    engine::RecordingGameServices games;
    engine::ScopedServices services(&analytics, &games);
    engine::SceneLoader loader;
    const engine::Installed<engine::SceneLoader> loaderInstalled(&loader);
    engine::InputSystem input;
    engine::UiSystem ui;
    engine::PhysicsWorld physics;
    engine::Engine eng;
    eng.scenes().setSource(std::make_unique<engine::SceneFileSource>(loader));
    eng.addSubsystem(input);
    eng.addSubsystem(ui);
    eng.addSubsystem(physics);
    if (!eng.scenes().loadSceneNow("main")) return 1;
    eng.runFrame(1.f / 60.f);
    sayFirstFrame();
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--game-child") return gameChild(argv[2]);
    if (argc == 2 && std::string(argv[1]) == "--bare-child") return bareChild();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
