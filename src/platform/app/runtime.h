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
#include <vector>

#include "platform/app/command_line.h"
#include "platform/input/input_state.h"

namespace engine {

class Engine;
class InputSystem;
class LocalGameServices;
class PrefsStore;
class MeshCatalog;
class PreparedScene;
class SceneLoader;
class TypeRegistry;

// What the game tells the application about itself.
struct GameHooks {
    std::function<void(TypeRegistry&)> registerTypes;
    // The game's own meshes, added to the window renderer's mesh library (headless runs draw
    // none).
    std::function<void(MeshCatalog&)> registerMeshes;
    std::string openingScene = "main";  // the scene a plain `skyrig` starts at
    std::string botScene = "main";      // the scene a --bot run plays
    // The bot player's input source (for --bot).
    std::function<std::unique_ptr<InputSource>()> makeBot;
    // A baseline player of the given kind (--player), seeded; null for a kind it does not know.
    std::function<std::unique_ptr<InputSource>(const std::string& kind, std::uint64_t seed)> makePlayer;
    // Headless bot runs: true once the game is over (the runner lets a few frames pass, then
    // stops); and the summary line printed at the end, given how the run ended.
    std::function<bool()> gameOver;
    std::function<std::string(std::uint64_t seed, const std::string& how)> summary;
    // Called once the first scene is loaded (e.g. to watch a bot game); in a road run, also
    // after every later scene change.
    std::function<void(Engine&)> onSceneLoaded;
    // Once the stores are open, before any scene: the saved progress, and the game services'
    // store, which keeps its own copy of the best scores (used when the progress file was lost).
    std::function<void(PrefsStore&, const LocalGameServices&)> afterStoresOpened;
    // The road (--road): the player that plays it, whether it is done, and its last line,
    // given the scenes in the order they were loaded.
    std::function<std::unique_ptr<InputSource>(const CommandLine&)> makeRoadPlayer;
    std::function<bool()> roadOver;
    std::function<std::string(std::uint64_t seed, const std::vector<std::string>& scenes)> roadSummary;
};

class Runtime {
public:
    Runtime(const CommandLine& commandLine, const GameHooks& hooks);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine();
    InputSystem& input();
    // The input source used from now on (the runtime does not own it).
    void setInputSource(InputSource* source);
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
    std::unique_ptr<Parts> parts_;
    // Set by prepareFirstScene: the scene read (null when it could not be read).
    std::optional<std::unique_ptr<PreparedScene>> firstScenePrepared_;
};

}  // namespace engine
