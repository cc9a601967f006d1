#include "platform/app/road_run.h"

#include <string>
#include <utility>

#include "platform/app/frame_pacer.h"
#include "platform/app/game_recorder.h"
#include "platform/app/result_line.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

int runRoad(Runtime& rt) {
    const RunPlayer* player = rt.startPlayer("road");
    if (!player) {
        logError("this game has no road to play");
        return 1;
    }
    if (!rt.loadFirstScene()) return 1;
    Engine& eng = rt.engine();
    const CommandLine& cl = rt.commandLine();
    const float dt = static_cast<float>(cl.dt);
    std::vector<std::string> scenes{eng.scenes().activeSceneName()};
    double overAt = -1;
    // A game's line is written when the road leaves its scene, from that scene's last frame: the
    // aircraft still scores while it falls on the game-over screen, and the game pays for it.
    std::string gameLine;
    FramePacer pacer(cl.realtime, cl.dt);
    const double limit = kRoadLimitSeconds * cl.roads;  // each road of a soak has the time of one
    while (!player->roadOver() && eng.time().unscaledTime < limit) {
        pacer.waitForFrame();
        rt.runFrame(dt);
        if (eng.scenes().activeSceneName() != scenes.back()) {
            scenes.push_back(eng.scenes().activeSceneName());
            overAt = -1;
            if (!gameLine.empty()) printResultLine(std::exchange(gameLine, {}));
            rt.sceneLoaded();
            continue;
        }
        if (overAt < 0 && player->gameOver()) overAt = eng.time().unscaledTime;
        if (overAt >= 0 && eng.time().unscaledTime - overAt >= kAfterGameOverSeconds) gameLine = player->gameSummary(cl.seed, "over");
    }
    rt.recorder().finishNow();
    if (!gameLine.empty()) printResultLine(gameLine);
    printResultLine(player->roadSummary(cl.seed, scenes));
    return 0;
}

}  // namespace engine
