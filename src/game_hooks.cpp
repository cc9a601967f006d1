#include "game_hooks.h"

#include "game/game_controller.h"
#include "game/meshes/game_meshes.h"
#include "game/progress_recovery.h"
#include "game_types.h"
#include "menus/aircraft_menu.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "players/game_record.h"
#include "players/random_player.h"
#include "players/ring_bot.h"
#include "players/road_player.h"
#include "progress/progress_keys.h"

namespace Skyrig {

namespace {
GameRecord* record() { return engine::Engine::current().findObjectOfType<GameRecord>(); }

// A game started straight in "main" (a bot game, --scene main) has had no menu: it flies the
// first aircraft with the stored settings, as a player who chose it in the menu would.
void chooseAsTheMenuWould() {
    if (Selectionmnu::PlaneType != 0) return;
    Selectionmnu::PlaneType = 1;
    Selectionmnu::ControllerType = read(Controls);
    Selectionmnu::MuteType = read(Mute);
    Selectionmnu::InvertCtrl = read(Invert);
    Selectionmnu::TiltCtrl = read(Tilt);
    Selectionmnu::Tutorial = read(Tut);
}
}  // namespace

engine::GameHooks gameHooks() {
    engine::GameHooks h;
    h.registerTypes = registerAllTypes;
    h.registerMeshes = registerGameMeshes;
    h.openingScene = "Opening";
    h.botScene = "main";
    h.makeBot = [] { return std::make_unique<RingBot>(); };
    h.afterStoresOpened = recoverLostProgress;
    h.makePlayer = [](const std::string& kind, std::uint64_t seed) -> std::unique_ptr<engine::InputSource> {
        if (kind == "idle") return std::make_unique<engine::ScriptedInput>();  // an empty script: no input
        if (kind == "random") return std::make_unique<RandomPlayer>(seed);
        return nullptr;
    };
    h.onSceneLoaded = [](engine::Engine& eng) {
        if (eng.scenes().activeSceneName() == "main") chooseAsTheMenuWould();
        // A bot game is watched from the aircraft, beside Point.
        if (Point* p = eng.findObjectOfType<Point>(); p && !p->object().getComponent<GameRecord>())
            p->object().addComponent<GameRecord>();
    };
    h.gameOver = [] {
        GameRecord* r = record();
        return r && r->over();
    };
    h.summary = [](std::uint64_t seed, const std::string& how) {
        GameRecord* r = record();
        return r ? r->summary(seed, how) : std::string("result seed=") + std::to_string(seed) + " end=limit";
    };
    auto tally = std::make_shared<RoadTally>();
    h.makeRoadPlayer = [tally](const engine::CommandLine& cl) {
        return std::make_unique<RoadPlayer>(tally, cl.skipTutorial);
    };
    h.roadOver = [tally] { return tally->done; };
    h.roadSummary = [tally](std::uint64_t seed, const std::vector<std::string>& scenes) {
        return tally->summary(seed, scenes);
    };
    return h;
}

}  // namespace Skyrig
