#include "platform/app/runtime.h"

#include <cstdlib>
#include <utility>

#include "platform/app/ad_screen.h"
#include "platform/app/ad_settings.h"
#include "platform/app/game_recorder.h"
#include "platform/app/game_services_screens.h"
#include "platform/audio/audio_system.h"
#include "platform/services/browser.h"
#include "platform/services/deployment.h"
#include "platform/services/local_ad_network.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_game_services.h"
#include "platform/services/network_ad_plugin.h"
#include "platform/services/services.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/log_file.h"
#include "platform/input/input.h"
#include "platform/net/curl_http_client.h"
#include "platform/net/fetch_http_client.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/page_storage_sync.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {
// --set window.* belongs to the window runner; the rest overrides deployment.json.
DeploymentSettings loadDeployment(const CommandLine& cl) {
    std::vector<std::string> overrides;
    for (const auto& kv : cl.settings)
        if (kv.rfind("window.", 0) != 0) overrides.push_back(kv);
    return DeploymentSettings::load(DeploymentSettings::defaultFile(), overrides);
}
}  // namespace

// Members are built in this order and torn down in reverse: the engine goes first (its
// objects' onDestroy may still use the services and the saved progress), and each service is
// installed right after it is made, until just before it goes.
struct Runtime::Parts {
    explicit Parts(const CommandLine& cl)
        : dataFolder(resolveDataFolder(cl.dataDir)),
          prefs(PrefsStore::open(prefsFileIn(dataFolder))),
          deployment(loadDeployment(cl)),
          analytics(std::make_unique<LocalAnalytics>(dataFolder)),
          gameServices(std::make_unique<LocalGameServices>(dataFolder)) {}

    std::filesystem::path dataFolder;
    DataFolder dataFolderRecord{dataFolder};
    Installed<DataFolder> dataFolderInstalled{&dataFolderRecord};
    std::unique_ptr<LogFile> logFile = LogFile::open(dataFolder / "logs");  // the run's whole log
    ScopedLogSink logSink{logFile.get()};
    // Before the stores open: in the browser each of their commits is copied to the page's storage.
    PageStorageSync pageStorage;
    Installed<CommitListener> pageStorageInstalled{&pageStorage};
    std::unique_ptr<PrefsStore> prefs;
    Installed<PrefsStore> prefsInstalled{prefs.get()};
    DeploymentSettings deployment;
    Installed<DeploymentSettings> deploymentInstalled{&deployment};
    std::unique_ptr<LocalAnalytics> analytics;
    std::unique_ptr<LocalGameServices> gameServices;
    ScopedServices servicesInstalled{analytics.get(), gameServices.get()};
#ifdef __EMSCRIPTEN__
    FetchHttpClient web;  // the page's fetch
#else
    CurlHttpClient web;
#endif
    Installed<HttpClient> webInstalled{&web};
    DesktopBrowser desktopBrowser;  // in the browser build, a new tab
    std::optional<Installed<BrowserBackend>> browserInstalled;
    SceneLoader loader;
    Installed<SceneLoader> loaderInstalled{&loader};
    InputSystem input;
    UiSystem ui;
    ScriptedInput idleInput;
    PhysicsWorld physics;
    TweenSystem tweens;
    std::unique_ptr<AudioSystem> audio;  // the default device; with none, one warning and silent play
    // Made right after the engine, whose frame-loop executor carries its events; it goes after
    // the engine, so no object of the game outlives it.
    std::unique_ptr<LocalAdNetwork> ads;
    std::optional<Installed<AdNetwork>> adsInstalled;
    std::unique_ptr<NetworkAdPlugin> adPlugin;  // the second plugin, over the same local network
    std::optional<Installed<AdPlugin>> adPluginInstalled;
    std::unique_ptr<AdScreen> adScreen;  // the full-screen ad over the window; headless, the audio pause only
    std::unique_ptr<GameServicesScreens> servicesScreens;  // the leaderboard and achievements; window only
    std::unique_ptr<Engine> engine;
};

Runtime::Runtime(const CommandLine& cl, const GameHooks& hooks, PlayerRegistry players)
    : commandLine_(cl), hooks_(hooks), players_(std::move(players)), parts_(std::make_unique<Parts>(cl)) {
    Parts& p = *parts_;
    if (hooks.afterStoresOpened) hooks.afterStoresOpened(*p.prefs, *p.gameServices);
    // Links go to the desktop's browser only from the game in a window; headless runs and
    // screenshots keep the default, which writes the link as a log line.
    if (!cl.headless && !cl.screenshot) p.browserInstalled.emplace(&p.desktopBrowser);
    p.engine = std::make_unique<Engine>();
    p.engine->random().seed(cl.seed);
    p.engine->scenes().setSource(std::make_unique<SceneFileSource>(p.loader));
    recorder_ = std::make_unique<GameRecorder>(*p.engine, p.input, hooks.runs.get(), cl.seed);
    if (cl.record) recorder_->recordTo(*cl.record);
    p.engine->scenes().setListener(recorder_.get());
    setInputSource(nullptr);
    p.engine->addSubsystem(p.input);
    p.engine->addSubsystem(p.ui);
    p.engine->addSubsystem(p.physics);
    p.engine->addSubsystem(p.tweens);
    p.engine->addSubsystem(*p.gameServices);
    // No one hears a headless run: its sound plays on OpenAL Soft's null output (the same
    // sources and timings, no sound server or card looked for), unless the environment
    // already names the drivers.
    if (cl.headless) setenv("ALSOFT_DRIVERS", "null", 0);
    p.audio = std::make_unique<AudioSystem>();
    p.engine->addSubsystem(*p.audio);
    p.ads = std::make_unique<LocalAdNetwork>(p.engine->executor(), adNetworkSettings(p.deployment), cl.seed);
    p.adsInstalled.emplace(p.ads.get());
    p.engine->addSubsystem(*p.ads);
    p.adPlugin = std::make_unique<NetworkAdPlugin>(*p.ads);
    p.adPluginInstalled.emplace(p.adPlugin.get());
    p.adScreen = std::make_unique<AdScreen>(*p.ads, !cl.headless);
    p.engine->addSubsystem(*p.adScreen);
    if (!cl.headless) {
        p.servicesScreens = std::make_unique<GameServicesScreens>(*p.gameServices);
        p.engine->addSubsystem(*p.servicesScreens);
    }
}

Runtime::~Runtime() {
    // The player goes first: the engine's last frames and teardown read no input of its. The
    // recorder goes before the engine, which is told of no scene after it.
    parts_->input.setSource(&parts_->idleInput);
    parts_->engine->scenes().setListener(nullptr);
}

Engine& Runtime::engine() { return *parts_->engine; }
InputSystem& Runtime::input() { return parts_->input; }
GameRecorder& Runtime::recorder() { return *recorder_; }

void Runtime::setInputSource(InputSource* source) {
    recorder_->setSource(source ? source : &parts_->idleInput);
    parts_->input.setSource(&recorder_->input());
}

void Runtime::runFrame(float unscaledDeltaTime) {
    parts_->engine->runFrame(unscaledDeltaTime);
    recorder_->afterFrame();
}

RunPlayer* Runtime::startPlayer(std::string_view kind) {
    player_ = players_.make(kind, commandLine_);
    setInputSource(player_ ? &player_->input() : nullptr);
    return player_.get();
}

void Runtime::sceneLoaded() {
    if (hooks_.onSceneLoaded) hooks_.onSceneLoaded(*parts_->engine);
    if (player_) player_->onSceneLoaded(*parts_->engine);
}

std::string Runtime::firstScene() const {
    if (!commandLine_.scene.empty()) return commandLine_.scene;
    if (commandLine_.road) return hooks_.openingScene;
    if (commandLine_.playsOneGame()) return hooks_.botScene;
    return hooks_.openingScene;
}

void Runtime::prepareFirstScene() {
    SceneSource* source = parts_->engine->scenes().source();
    firstScenePrepared_ = source ? source->prepare(firstScene()) : nullptr;
}

bool Runtime::loadFirstScene() {
    SceneManager& scenes = parts_->engine->scenes();
    std::optional<std::unique_ptr<PreparedScene>> prepared = std::move(firstScenePrepared_);
    firstScenePrepared_.reset();
    // A scene that could not be read was logged when it was tried.
    const bool loaded = prepared ? *prepared && scenes.loadPreparedNow(**prepared, firstScene()) : scenes.loadSceneNow(firstScene());
    if (!loaded) return false;
    sceneLoaded();
    return true;
}

}  // namespace engine
