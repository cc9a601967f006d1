#pragma once
// Everything a run of the game needs, set up once and torn down in reverse: the engine, the
// scene loader, the saved progress, the deployment settings, the services, and the engine's
// subsystems (input, UI, physics, tweens, audio). The headless runner and the window runner both
// build one; the backends are chosen here and nowhere else.
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/command_line.h"
#include "platform/app/game_runs.h"
#include "platform/app/player_registry.h"
#include "platform/app/run_player.h"
#include "platform/input/input_state.h"

namespace engine {

class Engine;
class GameRecorder;
class InputSystem;
class LocalGameServices;
class PrefsStore;
class MeshCatalog;
class PreparedScene;
class SceneLoader;
class TypeRegistry;

// What the game tells the application about itself. The players who are not a person (the
// bot, the road player, the baselines) are not the game: they come from above it, through a
// PlayerRegistry.
struct GameHooks {
    std::function<void(TypeRegistry&)> registerTypes;
    // The game's own meshes, added to the window renderer's mesh library (headless runs draw
    // none).
    std::function<void(MeshCatalog&)> registerMeshes;
    std::string openingScene = "main";  // the scene a plain `skyrig` starts at
    std::string botScene = "main";      // the scene a --bot (or --player) run plays
    // Called once the first scene is loaded; in a road run, also after every later scene
    // change. The run's player is told after the game.
    std::function<void(Engine&)> onSceneLoaded;
    // Once the stores are open, before any scene: the saved progress, and the game services'
    // store, which keeps its own copy of the best scores (used when the progress file was lost).
    std::function<void(PrefsStore&, const LocalGameServices&)> afterStoresOpened;
    // Recording and replaying its games (none: no game is recorded, and no run can be replayed).
    std::shared_ptr<GameRuns> runs;
};

class Runtime {
public:
    // `players`: who may play the run instead of a person (none: a person, or no one, plays).
    Runtime(const CommandLine& commandLine, const GameHooks& hooks, PlayerRegistry players = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine();
    InputSystem& input();
    // Records each game of the run (game_recorder.h).
    GameRecorder& recorder();
    // The input source used from now on (the runtime does not own it); the game reads it
    // through the recorder.
    void setInputSource(InputSource* source);
    // One frame of the engine, then the recorder's look at the game. Every runner steps the
    // engine through it.
    void runFrame(float unscaledDeltaTime);
    // The run's player of the kind given (CommandLine::playerKind(), or "bot" for the bot in a
    // window), made from the registered players; its input is the input source from now on.
    // Null when no player of that kind was registered.
    RunPlayer* startPlayer(std::string_view kind);
    RunPlayer* player() const { return player_.get(); }
    // Tells the game, then the run's player, that a scene was loaded (before its first frame).
    void sceneLoaded();
    // The first scene: --scene, or the opening scene for a road, or the bot's scene (--bot,
    // --player), or the opening scene.
    std::string firstScene() const;
    // Reads and checks the first scene's file and the templates it names, without building
    // anything: safe on a worker while nothing else uses the runtime (the window runner does
    // it while the window opens). loadFirstScene then builds what was read.
    void prepareFirstScene();
    // Builds the first scene (read now unless prepareFirstScene did it). False if it failed.
    bool loadFirstScene();
    const CommandLine& commandLine() const { return commandLine_; }
    const GameHooks& hooks() const { return hooks_; }

    struct Parts;

private:
    CommandLine commandLine_;
    GameHooks hooks_;
    PlayerRegistry players_;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<GameRecorder> recorder_;
    // After the parts: the player goes before the engine, as a person's devices go first.
    std::unique_ptr<RunPlayer> player_;
    // Set by prepareFirstScene: the scene read (null when it could not be read).
    std::optional<std::unique_ptr<PreparedScene>> firstScenePrepared_;
};

}  // namespace engine
