#include "game_hooks.h"

#include "game/bot/game_record.h"
#include "game/bot/random_player.h"
#include "game/bot/ring_bot.h"
#include "game/point.h"
#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace Skyrig {

namespace {
GameRecord* record() { return engine::Engine::current().findObjectOfType<GameRecord>(); }
}  // namespace

engine::GameHooks gameHooks() {
    engine::GameHooks h;
    h.registerTypes = registerAllTypes;
    h.openingScene = "main";  // until the menu exists
    h.botScene = "main";
    h.makeBot = [] { return std::make_unique<RingBot>(); };
    h.makePlayer = [](const std::string& kind, std::uint64_t seed) -> std::unique_ptr<engine::InputSource> {
        if (kind == "idle") return std::make_unique<engine::ScriptedInput>();  // an empty script: no input
        if (kind == "random") return std::make_unique<RandomPlayer>(seed);
        return nullptr;
    };
    h.onSceneLoaded = [](engine::Engine& eng) {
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
    return h;
}

}  // namespace Skyrig
