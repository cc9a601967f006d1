#include "platform/app/application.h"

#include <cstdio>
#include <cstdlib>

#include "platform/app/command_line.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/road_run.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {

// A game that no one ends still stops: 20 minutes of game time.
constexpr double kBotGameLimitSeconds = 20 * 60;
// After the game is over the runner lets this much game time pass (the fall, the menu).
constexpr double kAfterGameOverSeconds = 1.0;

void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int runHeadless(Runtime& rt) {
    const CommandLine& cl = rt.commandLine();
    std::unique_ptr<InputSource> bot;
    if (cl.bot && rt.hooks().makeBot) {
        bot = rt.hooks().makeBot();
        rt.setInputSource(bot.get());
    }
    if (!rt.loadFirstScene()) return 1;
    Engine& eng = rt.engine();
    const float dt = static_cast<float>(cl.dt);
    const bool playsGame = cl.bot && rt.hooks().gameOver;
    long ran = 0;
    std::string how = "limit";
    double overAt = -1;
    FramePacer pacer(cl.realtime, cl.dt);
    for (;;) {
        if (cl.frames && ran >= *cl.frames) break;
        if (cl.seconds && eng.time().time >= *cl.seconds) break;
        if (!cl.frames && !cl.seconds && !playsGame && ran >= 600) break;
        if (playsGame && eng.time().unscaledTime >= kBotGameLimitSeconds) break;
        pacer.waitForFrame();
        eng.runFrame(dt);
        ++ran;
        if (playsGame && overAt < 0 && rt.hooks().gameOver()) overAt = eng.time().unscaledTime;
        if (overAt >= 0 && eng.time().unscaledTime - overAt >= kAfterGameOverSeconds) {
            how = "over";
            break;
        }
    }
    if (playsGame && rt.hooks().summary) {
        printLine(rt.hooks().summary(cl.seed, how));
    } else {
        char line[256];
        std::snprintf(line, sizeof line, "ran scene=%s frames=%ld game_seconds=%.2f objects=%zu seed=%llu",
                      eng.scenes().activeSceneName().c_str(), ran, eng.time().time, eng.liveObjectCount(),
                      static_cast<unsigned long long>(cl.seed));
        printLine(line);
    }
    return 0;
}

int runApplication(int argc, char** argv, const GameHooks& hooks) {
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
    if (cl.road) {
        // The road is played by the bot, with no window.
        cl.headless = cl.bot = true;
        Runtime runtime(cl, hooks);
        return runRoad(runtime);
    }
    if (!cl.headless) {
        std::string why;
        if (canOpenWindow(&why)) {
            // The runtime (saved progress, services, audio) is made while the window opens.
            return runWindow(cl, [&] { return std::make_unique<Runtime>(cl, hooks); });
        }
        if (cl.screenshot) {
            std::fprintf(stderr, "skyrig: a screenshot needs a display: %s\n", why.c_str());
            return 1;
        }
        std::fprintf(stderr, "skyrig: no display (%s); playing a headless bot game\n", why.c_str());
        cl.headless = true;
        if (cl.scene.empty()) cl.bot = true;
    }
    Runtime runtime(cl, hooks);
    return runHeadless(runtime);
}

}  // namespace engine
