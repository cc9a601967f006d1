#include "platform/app/application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/app/command_line.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/game_recorder.h"
#include "platform/app/replay.h"
#include "platform/app/run_folder.h"
#include "platform/app/result_line.h"
#include "platform/app/road_run.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {

// A game that no one ends still stops: 20 minutes of game time.
constexpr double kBotGameLimitSeconds = 20 * 60;
// Who plays a headless game: a baseline player (--player), the bot (--bot), or no one (the
// runtime's idle input). False when no player of the kind asked for was registered.
bool choosePlayer(Runtime& rt) {
    const std::string kind = rt.commandLine().playerKind();
    if (kind.empty() || rt.startPlayer(kind)) return true;
    logError(concat("no player of kind ", kind));
    return false;
}

// A game in a window flies a new course each time: without --seed the seed comes from the clock,
// and the log says which it was so that --seed can fly it again. Screenshots keep their fixed
// seed, so that pictures of the same frame compare.
void pickCourseSeed(CommandLine& cl) {
    if (cl.seedGiven || cl.screenshot) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    cl.seed = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    log(concat("course seed ", cl.seed, " (skyrig --seed ", cl.seed, " flies it again)"));
}

}  // namespace

int runHeadless(Runtime& rt) {
    const CommandLine& cl = rt.commandLine();
    if (!choosePlayer(rt)) return 2;
    if (!rt.loadFirstScene()) return 1;
    Engine& eng = rt.engine();
    const float dt = static_cast<float>(cl.dt);
    const RunPlayer* player = rt.player();
    const bool playsGame = cl.playsOneGame() && player;
    long ran = 0;
    std::string how = "limit";
    double overAt = -1;
    FramePacer pacer(cl.realtime, cl.dt);
    // Frames in which game time was held (a panel no one answers, the pause) count towards
    // --seconds as well: they have no game time, and a run held at a panel would never end.
    double heldSeconds = 0;
    for (;;) {
        if (cl.frames && ran >= *cl.frames) break;
        if (cl.seconds && eng.time().time + heldSeconds >= *cl.seconds) break;
        if (eng.time().holds > 0) heldSeconds += dt;
        if (!cl.frames && !cl.seconds && !playsGame && ran >= 600) break;
        if (playsGame && eng.time().unscaledTime >= kBotGameLimitSeconds) break;
        pacer.waitForFrame();
        rt.runFrame(dt);
        ++ran;
        if (playsGame && overAt < 0 && player->gameOver()) overAt = eng.time().unscaledTime;
        if (overAt >= 0 && eng.time().unscaledTime - overAt >= kAfterGameOverSeconds) {
            how = "over";
            break;
        }
    }
    // A game still on is ended now, so its run is written with the line printed below.
    rt.recorder().finishNow();
    if (playsGame) {
        printResultLine(player->gameSummary(cl.seed, how));
    } else {
        char line[256];
        std::snprintf(line, sizeof line, "ran scene=%s frames=%ld game_seconds=%.2f objects=%zu seed=%llu",
                      eng.scenes().activeSceneName().c_str(), ran, eng.time().time, eng.liveObjectCount(),
                      static_cast<unsigned long long>(cl.seed));
        printResultLine(line);
    }
    return 0;
}

int runApplication(int argc, char** argv, const GameHooks& hooks, const PlayerRegistry& players) {
    std::string error;
    auto parsed = parseCommandLine(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "skyrig: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    CommandLine cl = *parsed;
    if (cl.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("skyrig %s\n", SKYRIG_VERSION);
        return 0;
    }
    if (hooks.registerTypes) hooks.registerTypes(TypeRegistry::global());
    if (cl.replay) {
        if (cl.window && !canOpenWindow(&error)) {
            std::fprintf(stderr, "skyrig: a replay in a window needs a display: %s\n", error.c_str());
            return 1;
        }
        return runReplay(cl, hooks);
    }
    bool windowed = false;
    if (cl.road) {
        // The road is played by the bot, with no window.
        cl.headless = cl.bot = true;
    } else if (!cl.headless) {
        std::string why;
        windowed = canOpenWindow(&why);
        if (!windowed && cl.screenshot) {
            std::fprintf(stderr, "skyrig: a screenshot needs a display: %s\n", why.c_str());
            return 1;
        }
        if (!windowed) {
            std::fprintf(stderr, "skyrig: no display (%s); playing a headless bot game\n", why.c_str());
            cl.headless = true;
            if (cl.scene.empty()) cl.bot = true;
        }
    }
    // Before anything opens a store: the folder is this run's alone until it ends.
    auto folder = RunFolder::take(cl, windowed && !cl.screenshot, error);
    if (!folder) {
        std::fprintf(stderr, "skyrig: %s\n", error.c_str());
        return 1;
    }
    cl.dataDir = folder->path().string();
    if (windowed) {
        pickCourseSeed(cl);
        // The runtime (saved progress, services, audio) is made while the window opens.
        return runWindow(cl, [&] { return std::make_unique<Runtime>(cl, hooks, players); });
    }
    Runtime runtime(cl, hooks, players);
    return cl.road ? runRoad(runtime) : runHeadless(runtime);
}

}  // namespace engine
