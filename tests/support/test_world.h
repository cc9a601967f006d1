#pragma once
// A small headless world for tests: an engine with every scene type registered, the scene
// loader over the asset folders, scripted input, and helpers to run frames.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(float frameSeconds = 1.f / 60.f);
    ~TestWorld();

    engine::Engine& engine() { return engine_; }
    engine::ScriptedInput& input() { return script_; }
    engine::InputSystem& inputSystem() { return input_; }
    engine::UiSystem& ui() { return ui_; }
    engine::TweenSystem& tweens() { return tweens_; }
    engine::SceneLoader& loader() { return loader_; }

    // Loads a scene from text (label names it in errors), at once. Roots, or empty on error.
    std::vector<engine::SceneObject*> loadText(const std::string& json, const std::string& label = "test.json");
    bool loadScene(const std::string& name) { return engine_.scenes().loadSceneNow(name); }

    void frame() { engine_.runFrame(dt_); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs frames until `done` or `maxSeconds` of game time (at most 40 times as many seconds of
    // frames, so held game time ends it too); true if done.
    bool runUntil(const std::function<bool()>& done, double maxSeconds);
    float dt() const { return dt_; }

private:
    float dt_;
    // The engine is declared last, so it is torn down first: its objects' last steps may still
    // reach the input and UI systems.
    engine::SceneLoader loader_;
    engine::Installed<engine::SceneLoader> loaderInstalled_{&loader_};
    engine::InputSystem input_;
    engine::UiSystem ui_;
    engine::TweenSystem tweens_;
    engine::ScriptedInput script_;
    engine::Engine engine_;
};

}  // namespace testing_support
