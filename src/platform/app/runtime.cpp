#include "platform/app/runtime.h"

#include "platform/app/deployment.h"
#include "platform/audio/audio_system.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_game_services.h"
#include "platform/services/services.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/log_file.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/ui/ui_system.h"

namespace engine {

// Members are built in this order and torn down in reverse: the engine goes first (its
// objects' onDestroy may still use the services and the saved progress).
struct Runtime::Parts {
    std::filesystem::path dataFolder;
    std::unique_ptr<LogFile> logFile;  // the run's whole log, in the data folder's logs/
    std::unique_ptr<PrefsStore> prefs;
    DeploymentSettings deployment;
    std::unique_ptr<LocalAnalytics> analytics;
    std::unique_ptr<LocalGameServices> gameServices;
    SceneLoader loader;
    InputSystem input;
    UiSystem ui;
    ScriptedInput idleInput;
    PhysicsWorld physics;
    std::unique_ptr<AudioSystem> audio;  // the default device; with none, one warning and silent play
    std::unique_ptr<Engine> engine;
};

Runtime::Runtime(const CommandLine& cl, const GameHooks& hooks)
    : commandLine_(cl), hooks_(hooks), parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.dataFolder = resolveDataFolder(cl.dataDir);
    p.logFile = LogFile::open(p.dataFolder / "logs");
    installLogSink(p.logFile.get());
    p.prefs = PrefsStore::open(prefsFileIn(p.dataFolder));
    Prefs::install(p.prefs.get());
    // --set window.* belongs to the window runner; the rest overrides deployment.json.
    std::vector<std::string> deploymentOverrides;
    for (const auto& kv : cl.settings)
        if (kv.rfind("window.", 0) != 0) deploymentOverrides.push_back(kv);
    p.deployment = DeploymentSettings::load(DeploymentSettings::defaultFile(), deploymentOverrides);
    Deployment::install(&p.deployment);
    p.analytics = std::make_unique<LocalAnalytics>(p.dataFolder);
    p.gameServices = std::make_unique<LocalGameServices>(p.dataFolder);
    Services::installAnalytics(p.analytics.get());
    Services::installGameServices(p.gameServices.get());

    installSceneLoader(&p.loader);
    p.engine = std::make_unique<Engine>();
    p.engine->random().seed(cl.seed);
    p.engine->scenes().setSource(std::make_unique<SceneFileSource>(p.loader));
    p.input.setSource(&p.idleInput);
    p.engine->addSubsystem(p.input);
    p.engine->addSubsystem(p.ui);
    p.engine->addSubsystem(p.physics);
    p.engine->addSubsystem(*p.gameServices);
    p.audio = std::make_unique<AudioSystem>();
    p.engine->addSubsystem(*p.audio);
}

Runtime::~Runtime() {
    Parts& p = *parts_;
    p.engine.reset();
    Services::installGameServices(nullptr);
    Services::installAnalytics(nullptr);
    Deployment::install(nullptr);
    installSceneLoader(nullptr);
    Prefs::install(nullptr);
    installLogSink(nullptr);
    flushLog();
}

Engine& Runtime::engine() { return *parts_->engine; }
InputSystem& Runtime::input() { return parts_->input; }

void Runtime::setInputSource(InputSource* source) {
    parts_->input.setSource(source ? source : &parts_->idleInput);
}

std::string Runtime::firstScene() const {
    if (!commandLine_.scene.empty()) return commandLine_.scene;
    if (commandLine_.playsOneGame()) return hooks_.botScene;
    return hooks_.openingScene;
}

bool Runtime::loadFirstScene() {
    if (!parts_->engine->scenes().loadSceneNow(firstScene())) return false;
    if (hooks_.onSceneLoaded) hooks_.onSceneLoaded(*parts_->engine);
    return true;
}

}  // namespace engine
