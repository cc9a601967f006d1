#include "players/run_players.h"

#include <memory>
#include <string>
#include <utility>

#include "game/game_controller.h"
#include "platform/app/player_registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "game/game_record.h"
#include "players/panel_reader.h"
#include "players/random_player.h"
#include "players/ring_bot.h"
#include "players/road_player.h"

namespace Skyrig {

namespace {

GameRecord* record() { return GameRecord::of(engine::Engine::current()); }

// A player of one game at a time through its input source, the game watched by its record.
class WatchedPlayer : public engine::RunPlayer {
public:
    explicit WatchedPlayer(std::unique_ptr<engine::InputSource> input) : input_(std::move(input)) {}
    engine::InputSource& input() override { return *input_; }
    void onSceneLoaded(engine::Engine& engine) override { watchGame(engine); }
    bool gameOver() const override {
        const GameRecord* r = record();
        return r && r->over();
    }
    std::string gameSummary(std::uint64_t seed, const std::string& how) const override {
        const GameRecord* r = record();
        return r ? r->summary(seed, how) : std::string("result seed=") + std::to_string(seed) + " end=limit";
    }

private:
    std::unique_ptr<engine::InputSource> input_;
};

// The road player, whose tally makes the road's last line.
class RoadRun : public WatchedPlayer {
public:
    RoadRun(std::shared_ptr<RoadTally> tally, bool skipTutorial, int roads)
        : WatchedPlayer(std::make_unique<RoadPlayer>(tally, skipTutorial, roads)), tally_(std::move(tally)) {}
    bool roadOver() const override { return tally_->done; }
    std::string roadSummary(std::uint64_t seed, const std::vector<std::string>& scenes) const override {
        return tally_->summary(seed, scenes);
    }

private:
    std::shared_ptr<RoadTally> tally_;
};

std::unique_ptr<engine::RunPlayer> watched(std::unique_ptr<engine::InputSource> input) {
    return std::make_unique<WatchedPlayer>(std::move(input));
}

// A player who knows nothing of panels: the game waits at its instruction panels until they
// are answered, so the player's hand answers them (panel_reader.h), as the bot answers its own.
std::unique_ptr<engine::RunPlayer> watchedAnsweringPanels(std::unique_ptr<engine::InputSource> input) {
    return watched(std::make_unique<PanelReader>(std::move(input)));
}

}  // namespace

void watchGame(engine::Engine& engine) { GameRecord::watch(engine); }

void registerPlayers(engine::PlayerRegistry& registry) {
    registry.add("bot", [](const engine::CommandLine&) { return watched(std::make_unique<RingBot>()); });
    // An empty script: no input in flight.
    registry.add("idle", [](const engine::CommandLine&) {
        return watchedAnsweringPanels(std::make_unique<engine::ScriptedInput>());
    });
    registry.add("random", [](const engine::CommandLine& cl) {
        return watchedAnsweringPanels(std::make_unique<RandomPlayer>(cl.seed));
    });
    registry.add("road", [](const engine::CommandLine& cl) {
        return std::make_unique<RoadRun>(std::make_shared<RoadTally>(), cl.skipTutorial, cl.roads);
    });
}

engine::PlayerRegistry players() {
    engine::PlayerRegistry registry;
    registerPlayers(registry);
    return registry;
}

}  // namespace Skyrig
