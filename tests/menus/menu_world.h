#pragma once
// A headless world for the menus' tests: saved progress in memory, recording services and
// browser, the log captured, and scenes given as text by name. Every scene the behaviours ask
// for is recorded in order; a name with no text is asked for and loads nothing. The menus'
// process-wide fields start as at launch in every test, as every ProcessWide does.
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include "menus/aircraft_menu.h"
#include "menus/game_setup.h"
#include "menus/store_prompt.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/browser.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/progress_and_services.h"
#include "support/test_world.h"

namespace menus_test {

class MenuWorld : public testing_support::ProgressAndServices {
public:
    // Declared before the world, so they outlive its objects.
    engine::RecordingBrowser browser;
    engine::Installed<engine::BrowserBackend> browserInstalled{&browser};
    engine::LogCapture log;
    testing_support::TestWorld w;
    std::map<std::string, std::string> sceneTexts;
    std::vector<std::string> loads;  // scenes asked for, in order (background loads add from a worker)
    std::mutex loadsMutex;
    std::vector<std::string> asked() {
        std::lock_guard lock(loadsMutex);
        return loads;
    }

    MenuWorld() { w.engine().scenes().setSource(std::make_unique<TextSource>(*this)); }

    // Makes `text` the scene `name` and loads it at once (recorded like any other load).
    bool open(const std::string& name, const std::string& text) {
        sceneTexts[name] = text;
        return w.engine().scenes().loadSceneNow(name);
    }

    // Any object of the loaded scenes by name, active or not; null when there is none.
    engine::SceneObject* find(const std::string& name) {
        for (auto& o : w.engine().allObjects())
            if (o->isAlive() && !o->isDestroyRequested() && o->name() == name) return o.get();
        return nullptr;
    }
    engine::SceneObject& byName(const std::string& name) {
        engine::SceneObject* o = find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool active(const std::string& name) { return byName(name).activeSelf(); }
    std::string label(const std::string& name) { return byName(name).getComponent<engine::Text>()->text; }
    template <typename T>
    T& component(const std::string& object) {
        T* c = byName(object).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + object);
        return *c;
    }

    int stored(const char* key, int fallback = 0) { return engine::Prefs::getInt(key, fallback); }
    void put(const char* key, int value) { engine::Prefs::setInt(key, value); }

private:
    struct Prepared : engine::PreparedScene {
        std::vector<engine::ObjectDesc> roots;
    };
    class TextSource : public engine::SceneSource {
    public:
        explicit TextSource(MenuWorld& world) : world_(world) {}
        std::unique_ptr<engine::PreparedScene> prepare(const std::string& name) override {
            {
                std::lock_guard lock(world_.loadsMutex);
                world_.loads.push_back(name);
            }
            auto it = world_.sceneTexts.find(name);
            if (it == world_.sceneTexts.end()) return nullptr;
            auto roots = world_.w.loader().parseScene(it->second, name + ".json");
            if (!roots) return nullptr;
            auto p = std::make_unique<Prepared>();
            p->roots = std::move(*roots);
            return p;
        }
        void build(engine::PreparedScene& scene, const std::string&) override {
            world_.w.loader().build(static_cast<Prepared&>(scene).roots);
        }

    private:
        MenuWorld& world_;
    };
};

}  // namespace menus_test
