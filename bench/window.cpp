// The game's window under Xvfb with Mesa's software renderer (llvmpipe), at 1280x720.
//   BM_WindowFrame: a typical frame of the game, from a fixed scene: the world ahead (ground,
//                   sea, rings, traffic, rockets), the aircraft, particles and the UI of a game
//                   in play. Frame time with no vsync and no cap, over 300 frames after 30 to
//                   warm up (counters frame_ms_median, frame_ms_p95, frame_ms_p99, draw_calls,
//                   mesh_instances, triangles, ui_quads).
//   BM_MainFrame:   the game itself: "main" with the bot flying, against an empty clear-and-swap
//                   loop (tools/empty_gl --frames) in the same run, in turn, kFrameRounds times
//                   each (counters frame_ms_median, frame_ms_p99, frame_ms_empty,
//                   frame_ratio_vs_empty of the medians, draw_calls, triangles of the last frame;
//                   and, as wall time moves with the load of a shared machine, the CPU time a
//                   frame costs all of the process's threads, the driver's included:
//                   cpu_ms_per_frame, cpu_ms_per_frame_empty, cpu_ratio_vs_empty; the main
//                   thread's alone: main_cpu_ms_per_frame, main_cpu_ms_per_frame_empty).
//   BM_Startup:     from a process's launch to the first frame that shows the game's first
//                   scene (something drawn besides the sky: a mesh or a UI quad) with the game's
//                   own hooks, against an empty SDL2 + OpenGL program that only clears the
//                   screen (tools/empty_gl), launched in turn, 7 times each (counters
//                   startup_ms_game, startup_ms_empty, startup_ratio of the medians,
//                   startup_frame: the frame number that first showed the scene). The game's
//                   data folder is made by one untimed launch first: a returning player's start.
// All start their own Xvfb; this binary launches itself with --startup-child for the game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/meshes/game_meshes.h"
#include "game_hooks.h"
#include "game_types.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/renderer.h"
#include "platform/scene_io/type_registry.h"
#include "players/run_players.h"
#include "support/child_launch.h"
#include "support/display/virtual_display.h"
#include "support/steady_figures.h"

namespace {
namespace fs = std::filesystem;
using bench_support::percentile;
using bench_support::runProgram;
using bench_support::steadyNs;
using bench_support::timeToFirstFrame;
using bench_support::valueIn;

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;
constexpr int kStartupRuns = 7;
constexpr int kFrameRounds = 3;
// The first scene's first picture may take a few frames (a fade from black, a scene that
// waits a frame); a run that shows nothing by then has failed.
constexpr long kStartupFrameLimit = 120;

std::string object(const std::string& name, const std::string& position, const std::string& components,
                   const std::string& extra = "") {
    return "{ \"name\": \"" + name + "\", \"position\": " + position + extra + ", \"components\": [ " + components + " ] }";
}
std::string mesh(const std::string& kind, const std::string& color) {
    return "{ \"type\": \"MeshRenderer\", \"mesh\": \"" + kind + "\", \"color\": " + color + " }";
}
std::string rect(float x, float y, float w, float h) {
    std::ostringstream s;
    s << "{ \"type\": \"RectTransform\", \"anchorMin\": [0, 0], \"anchorMax\": [0, 0], \"pivot\": [0, 0], "
      << "\"anchoredPosition\": [" << x << ", " << y << "], \"sizeDelta\": [" << w << ", " << h << "] }";
    return s.str();
}
std::string at(float x, float y, float z) {
    std::ostringstream s;
    s << "[" << x << ", " << y << ", " << z << "]";
    return s.str();
}

// A height-field collider 31 x 31 samples 2 apart: hills of up to 45 that differ per `kind`.
std::string terrain(int kind) {
    std::ostringstream s;
    s << "{ \"type\": \"HeightFieldCollider\", \"resolutionX\": 31, \"resolutionZ\": 31, \"cellSize\": 2, \"heights\": [";
    for (int z = 0; z < 31; ++z)
        for (int x = 0; x < 31; ++x) {
            const float h = 22.f + 20.f * std::sin(0.21f * static_cast<float>(x + kind * 7)) * std::cos(0.17f * static_cast<float>(z * (kind + 1)));
            s << (x || z ? ", " : "") << std::max(h, 0.f);
        }
    s << "] }";
    return s.str();
}

// The world a few seconds into a game: a strip of land and sea 300 ahead, eight rings, ten
// traffic objects, rockets, the player's aircraft behind the camera's look, two bursts of
// particles, and the game's UI (time bar, score, coins, pause button, labels).
std::string benchScene() {
    std::vector<std::string> objects;
    objects.push_back(object("Main Camera", at(0, 44, -30), "{ \"type\": \"Camera\", \"farClipPlane\": 1000 }",
                             ", \"tag\": \"MainCamera\", \"rotation\": [12, 0, 0]"));
    objects.push_back(object("Look", at(0, 0, 0), "{ \"type\": \"RenderSettings\" }"));
    objects.push_back(object("Player", at(0, 40, -10), mesh("aircraft2", "[0.8, 0.2, 0.2]")));
    for (int i = 0; i < 6; ++i) {
        objects.push_back(object("Sea" + std::to_string(i), at(0, 0, static_cast<float>(i * 60)),
                                 mesh("ocean", "[0.15, 0.4, 0.6]"), ", \"scale\": [400, 1, 60]"));
        // Land chunks 60 x 60 from three templates, as the land spawner lays them.
        objects.push_back(object("Land" + std::to_string(i), at(-30, 0, static_cast<float>(i * 60)),
                                 terrain(i % 3) + ", " + mesh("heightfield", "[1, 1, 1]")));
    }
    for (int i = 0; i < 8; ++i)
        objects.push_back(object("Ring" + std::to_string(i), at(static_cast<float>((i % 3) * 8 - 8), 40, static_cast<float>(20 + i * 30)),
                                 mesh("ring", "[1, 0.55, 0]"), ", \"scale\": [6, 6, 6]"));
    const char* traffic[] = {"traffic", "balloon", "airliner"};
    for (int i = 0; i < 10; ++i)
        objects.push_back(object("Traffic" + std::to_string(i), at(static_cast<float>(-30 + i * 7), static_cast<float>(100 + i * 6), static_cast<float>(40 + i * 25)),
                                 mesh(traffic[i % 3], "[0.9, 0.9, 0.9]"), ", \"rotation\": [0, 180, 0]"));
    for (int i = 0; i < 3; ++i)
        objects.push_back(object("Rocket" + std::to_string(i), at(static_cast<float>(i * 10 - 10), 45, static_cast<float>(60 + i * 20)),
                                 mesh("rocket", "[0.9, 0.9, 0.9]"), ", \"rotation\": [0, 180, 0]"));
    for (int i = 0; i < 2; ++i)
        objects.push_back(object("Burst" + std::to_string(i), at(static_cast<float>(i * 10 - 5), 42, 30),
                                 "{ \"type\": \"ParticleEffect\", \"count\": 60, \"duration\": 100, \"speed\": 2, \"playOnAwake\": true, \"color\": [1, 0.8, 0.2] }"));
    std::vector<std::string> ui;
    ui.push_back(object("BarBack", at(0, 0, 0), rect(340, 660, 600, 30) + ", { \"type\": \"Image\", \"color\": [0, 0, 0, 0.5] }"));
    ui.push_back(object("Bar", at(0, 0, 0), rect(345, 665, 590, 20) + ", { \"type\": \"Image\", \"color\": [0.2, 0.9, 0.3], \"fillAmount\": 0.7 }"));
    for (int i = 0; i < 8; ++i)
        ui.push_back(object("Icon" + std::to_string(i), at(0, 0, 0),
                            rect(20.f + static_cast<float>(i) * 50.f, 20, 40, 40) + ", { \"type\": \"Image\", \"color\": [1, 1, 1, 0.8] }"));
    const char* labels[] = {"Score 42", "Best 120", "Coins 1250", "3", "Pause", "Tap to steer"};
    for (int i = 0; i < 6; ++i)
        ui.push_back(object("Label" + std::to_string(i), at(0, 0, 0),
                            rect(40.f + static_cast<float>(i % 3) * 400.f, 560.f - static_cast<float>(i / 3) * 120.f, 360, 80) +
                                ", { \"type\": \"Text\", \"text\": \"" + labels[i] + "\", \"fontSize\": 40 }"));
    std::string canvas = "{ \"name\": \"Canvas\", \"components\": [ { \"type\": \"Canvas\" } ], \"children\": [ ";
    for (std::size_t i = 0; i < ui.size(); ++i) canvas += (i ? ", " : "") + ui[i];
    canvas += " ] }";
    objects.push_back(canvas);
    std::string scene = "{ \"objects\": [\n";
    for (std::size_t i = 0; i < objects.size(); ++i) scene += (i ? ",\n" : "") + objects[i];
    return scene + "\n] }\n";
}

// A folder of assets with the bench scene in it, found first by the scene loader.
struct BenchAssets {
    fs::path dir;
    BenchAssets() {
        dir = fs::temp_directory_path() / ("skyrig_bench_window_" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "bench_world.json") << benchScene();
        const char* old = std::getenv("SKYRIG_ASSETS");
        setenv("SKYRIG_ASSETS", (dir.string() + (old ? ":" + std::string(old) : "")).c_str(), 1);
    }
    ~BenchAssets() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

engine::CommandLine benchCommandLine(const fs::path& dataDir) {
    engine::CommandLine cl;
    cl.scene = "bench_world";
    cl.dataDir = dataDir.string();
    cl.settings = {"window.vsync=false", "window.maxFps=0"};
    return cl;
}

engine::GameHooks benchHooks() {
    engine::GameHooks h;
    h.registerTypes = Skyrig::registerAllTypes;
    h.registerMeshes = Skyrig::registerGameMeshes;
    return h;
}

// The display and the assets, for the life of the benchmark run.
std::unique_ptr<testing_support::VirtualDisplay> g_display;
std::string g_displayError;
std::unique_ptr<BenchAssets> g_assets;

void BM_WindowFrame(benchmark::State& state) {
    if (!g_display) {
        state.SkipWithError(("Xvfb cannot start: " + g_displayError).c_str());
        return;
    }
    for (auto _ : state) {
        engine::CommandLine cl = benchCommandLine(g_assets->dir / "data");
        engine::Runtime runtime(cl, benchHooks());
        std::vector<double> frameMs;
        engine::Renderer::FrameStats last;
        auto previous = std::chrono::steady_clock::now();
        engine::WindowHooks hooks;
        hooks.afterFrame = [&](long frame, const engine::Renderer& r) {
            const auto now = std::chrono::steady_clock::now();
            if (frame > kWarmUpFrames) frameMs.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
            previous = now;
            last = r.lastFrame();
            return frame < kWarmUpFrames + kMeasuredFrames;
        };
        if (engine::runWindow(cl, runtime, hooks) != 0) {
            state.SkipWithError("the window did not run");
            return;
        }
        state.counters["frame_ms_median"] = percentile(frameMs, 0.5);
        state.counters["frame_ms_p95"] = percentile(frameMs, 0.95);
        state.counters["frame_ms_p99"] = percentile(frameMs, 0.99);
        state.counters["draw_calls"] = last.drawCalls;
        state.counters["mesh_instances"] = static_cast<double>(last.meshInstances);
        state.counters["triangles"] = static_cast<double>(last.triangles);
        state.counters["ui_quads"] = static_cast<double>(last.uiQuads);
    }
}
BENCHMARK(BM_WindowFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

fs::path emptyProgram() {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path() / "tools" / "empty_gl" / "skyrig_empty_gl";
}

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct MainRun {
    std::vector<double> frameMs;
    double cpuMsPerFrame = 0;
    double mainCpuMsPerFrame = 0;
    engine::Renderer::FrameStats last;
    bool ran = false;
};

// "main" with the bot, as a player starts it from the menu, frames timed after the warm-up.
MainRun runMain(const fs::path& dataDir) {
    engine::CommandLine cl;
    cl.bot = true;
    cl.scene = "main";
    cl.dataDir = dataDir.string();
    cl.settings = {"window.vsync=false", "window.maxFps=0"};
    engine::Runtime runtime(cl, Skyrig::gameHooks(), Skyrig::players());
    engine::Prefs::setInt("done", 1);  // a player who has been through the instruction panels
    MainRun run;
    auto previous = std::chrono::steady_clock::now();
    double cpuStart = 0, mainStart = 0;
    engine::WindowHooks hooks;
    hooks.afterFrame = [&](long frame, const engine::Renderer& r) {
        const auto now = std::chrono::steady_clock::now();
        if (frame > kWarmUpFrames) run.frameMs.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
        if (frame == kWarmUpFrames) {
            cpuStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
            mainStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        }
        if (frame == kWarmUpFrames + kMeasuredFrames) {
            run.cpuMsPerFrame = (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / kMeasuredFrames;
            run.mainCpuMsPerFrame = (cpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart) / kMeasuredFrames;
        }
        previous = now;
        run.last = r.lastFrame();
        return frame < kWarmUpFrames + kMeasuredFrames;
    };
    run.ran = engine::runWindow(cl, runtime, hooks) == 0;
    return run;
}

void BM_MainFrame(benchmark::State& state) {
    if (!g_display) {
        state.SkipWithError(("Xvfb cannot start: " + g_displayError).c_str());
        return;
    }
    const fs::path empty = emptyProgram();
    if (!fs::exists(empty)) {
        state.SkipWithError(("no empty GL program at " + empty.string()).c_str());
        return;
    }
    const std::string frames = std::to_string(kWarmUpFrames + kMeasuredFrames);
    for (auto _ : state) {
        std::vector<double> gameMedian, gameP99, emptyMedian, gameCpu, emptyCpu, gameMain, emptyMain;
        engine::Renderer::FrameStats last;
        for (int i = 0; i < kFrameRounds; ++i) {
            // In turn, the order swapped each round, so that neither always meets the same load.
            for (int k = 0; k < 2; ++k) {
                if ((k == 0) == (i % 2 == 0)) {
                    MainRun run = runMain(g_assets->dir / ("main_data_" + std::to_string(i)));
                    if (!run.ran || run.frameMs.empty()) {
                        state.SkipWithError("the main scene did not run in the window");
                        return;
                    }
                    gameMedian.push_back(percentile(run.frameMs, 0.5));
                    gameP99.push_back(percentile(run.frameMs, 0.99));
                    gameCpu.push_back(run.cpuMsPerFrame);
                    gameMain.push_back(run.mainCpuMsPerFrame);
                    last = run.last;
                } else {
                    const std::string said = runProgram(empty.string(), {"--frames", frames});
                    const double ms = valueIn(said, "frame_ms_median");
                    emptyCpu.push_back(valueIn(said, "cpu_ms_per_frame"));
                    emptyMain.push_back(valueIn(said, "main_cpu_ms_per_frame"));
                    if (ms <= 0 || emptyCpu.back() <= 0) {
                        state.SkipWithError("the empty GL program did not report its frames");
                        return;
                    }
                    emptyMedian.push_back(ms);
                }
            }
        }
        const double g = percentile(gameMedian, 0.5), e = percentile(emptyMedian, 0.5);
        state.counters["frame_ms_median"] = g;
        state.counters["frame_ms_p99"] = percentile(gameP99, 0.5);
        state.counters["frame_ms_empty"] = e;
        state.counters["frame_ratio_vs_empty"] = g / e;
        const double gc = percentile(gameCpu, 0.5), ec = percentile(emptyCpu, 0.5);
        state.counters["cpu_ms_per_frame"] = gc;
        state.counters["cpu_ms_per_frame_empty"] = ec;
        state.counters["cpu_ratio_vs_empty"] = gc / ec;
        state.counters["main_cpu_ms_per_frame"] = percentile(gameMain, 0.5);
        state.counters["main_cpu_ms_per_frame_empty"] = percentile(emptyMain, 0.5);
        state.counters["draw_calls"] = last.drawCalls;
        state.counters["triangles"] = static_cast<double>(last.triangles);
    }
}
BENCHMARK(BM_MainFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Startup(benchmark::State& state) {
    if (!g_display) {
        state.SkipWithError(("Xvfb cannot start: " + g_displayError).c_str());
        return;
    }
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path empty = emptyProgram();
    if (!fs::exists(empty)) {
        state.SkipWithError(("no empty GL program at " + empty.string()).c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<double> game, bare, frames;
        // A returning player's start: the data folder and its stores are made by a first
        // launch that is not timed.
        const fs::path data = g_assets->dir / "startup_data";
        timeToFirstFrame(self.string(), {"--startup-child", data.string()});
        for (int i = 0; i < kStartupRuns; ++i) {
            // In turn, the order swapped each round, so neither always runs on a warm cache.
            const bool gameFirst = i % 2 == 0;
            for (int k = 0; k < 2; ++k) {
                if ((k == 0) == gameFirst)
                {
                    double frame = -1;
                    game.push_back(timeToFirstFrame(self.string(), {"--startup-child", data.string()}, &frame));
                    frames.push_back(frame);
                }
                else
                    bare.push_back(timeToFirstFrame(empty.string(), {}));
            }
        }
        if (std::any_of(game.begin(), game.end(), [](double v) { return v < 0; }) ||
            std::any_of(bare.begin(), bare.end(), [](double v) { return v < 0; })) {
            state.SkipWithError("a launched program did not report its first frame");
            return;
        }
        const double g = percentile(game, 0.5), b = percentile(bare, 0.5);
        state.counters["startup_ms_game"] = g;
        state.counters["startup_ms_empty"] = b;
        state.counters["startup_ratio"] = g / b;
        state.counters["startup_frame"] = percentile(frames, 0.5);
    }
}
BENCHMARK(BM_Startup)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game's side of BM_Startup, started as the application starts a window run: the
// runtime made beside the opening window, the game's first scene, out after the first frame
// that shows it.
int startupChild(const fs::path& dataDir) {
    engine::CommandLine cl;
    cl.dataDir = dataDir.string();
    cl.settings = {"window.vsync=false", "window.maxFps=0"};
    engine::WindowHooks hooks;
    hooks.afterFrame = [](long frame, const engine::Renderer& r) {
        const engine::Renderer::FrameStats& f = r.lastFrame();
        const bool shown = f.meshInstances > 0 || f.uiQuads > 0;
        if (shown) {
            std::printf("first_frame_ns=%lld frame=%ld\n", steadyNs(), frame);
            std::fflush(stdout);
        }
        return !shown && frame < kStartupFrameLimit;
    };
    return engine::runWindow(cl, [&cl] { return std::make_unique<engine::Runtime>(cl, Skyrig::gameHooks(), Skyrig::players()); }, hooks);
}

}  // namespace

int main(int argc, char** argv) {
    // No sound device is needed to time frames.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Skyrig::registerAllTypes(engine::TypeRegistry::global());
    if (argc == 3 && std::string(argv[1]) == "--startup-child") return startupChild(argv[2]);
    g_assets = std::make_unique<BenchAssets>();
    g_display = testing_support::VirtualDisplay::start(&g_displayError);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_display.reset();
    g_assets.reset();
    return 0;
}
