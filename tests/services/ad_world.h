#pragma once
// A headless world for the ad tests: saved progress in memory, the log captured, and the
// recording ad network installed on a manual clock. pass() runs frames and moves the
// network's clock with them, as the local network does; the network's events reach the game
// only in those frames, through the engine's frame-loop executor.
#include <memory>
#include <string>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/browser.h"
#include "platform/services/recording_ad_network.h"
#include "services/ad_controller.h"
#include "services/game_over_ads.h"
#include "support/test_world.h"

namespace ads_test {

// The controller and the ad buttons with their notices and reward button.
inline constexpr const char* kAdScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "GoogleAdMobController"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "AdButtons", "components": [{"type": "RectTransform"},
      {"type": "adstart", "yougot": "yougot", "adsnotready": "adsnotready", "adsvideo": "adsvideo"}]},
    {"name": "adsvideo", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "yougot", "active": false, "components": [{"type": "RectTransform"}]},
    {"name": "adsnotready", "active": false, "components": [{"type": "RectTransform"}]}
  ]}
]})";

class AdWorld {
public:
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::inMemory();
    engine::Installed<engine::PrefsStore> storeInstalled{store.get()};
    engine::RecordingBrowser browser;
    engine::Installed<engine::BrowserBackend> browserInstalled{&browser};
    engine::LogCapture log;
    testing_support::TestWorld w;
    engine::RecordingAdNetwork net;
    engine::Installed<engine::AdNetwork> netInstalled{&net};

    AdWorld() : net(w.engine().executor()) {}
    explicit AdWorld(const engine::AdNetworkSettings& settings) : net(w.engine().executor(), settings) {}

    bool load(const char* scene = kAdScene) { return !w.loadText(scene).empty(); }

    // Frames for `seconds` of time, the network's clock moving with them.
    void pass(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += w.dt()) {
            net.advance(w.dt());
            w.frame();
        }
    }
    // The controller started and initialised, with its first two ads filled.
    void ready() {
        w.frame();                               // onStart: initialise
        pass(net.settings().initSeconds + 0.05);  // initialised, the ads requested
        pass(net.settings().fillDelay + 0.05);    // both filled
    }

    Skyrig::GoogleAdMobController& controller() { return *Skyrig::GoogleAdMobController::Instance(); }
    Skyrig::adstart& buttons() { return *object("AdButtons").getComponent<Skyrig::adstart>(); }
    engine::SceneObject& object(const std::string& name) {
        for (auto& o : w.engine().allObjects())
            if (o->isAlive() && o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    int coins() { return engine::Prefs::getInt("coins", 0); }
};

}  // namespace ads_test
