/*
 * Changes scenes in two steps: the source prepares the new one while the old still stands, then
 * replaceWith destroys the old objects and builds. loadScene and loadSceneInBackground only leave
 * a name or a future, which finishFrame acts on, the name first. A scene that fails to prepare
 * leaves the current one untouched.
 */
#include "platform/core/scene_manager.h"

#include <chrono>

#include "platform/core/background.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

SceneManager::~SceneManager() {
    // The worker uses a bare pointer to the source, so it must end before source_ goes.
    if (background_.valid()) background_.wait();
}

// Asking for A, then B, before the frame ends loads only B.
void SceneManager::loadScene(const std::string& name) { pending_ = name; }

void SceneManager::loadSceneInBackground(const std::string& name) {
    if (!source_) {
        logError(concat("scene \"", name, "\" cannot be loaded: no scene source"));
        return;
    }
    // Blocks the caller; the earlier result is then dropped unbuilt.
    if (background_.valid()) background_.wait();  // one background load at a time
    backgroundName_ = name;
    SceneSource* src = source_.get();
    background_ = runInBackground([src, name] { return src->prepare(name); });
}

bool SceneManager::loadSceneNow(const std::string& name) {
    if (!source_) {
        logError(concat("scene \"", name, "\" cannot be loaded: no scene source"));
        return false;
    }
    auto prepared = source_->prepare(name);
    if (!prepared) return false;
    return replaceWith(*prepared, name);
}

bool SceneManager::replaceWith(PreparedScene& prepared, const std::string& name) {
    if (listener_ && !active_.empty()) listener_->sceneEnding(active_);
    engine_.destroyUnkeptObjects();
    active_ = name;
    if (listener_) listener_->sceneBuilding(name);
    engine_.setBuildingScene(name);
    source_->build(prepared, name);
    engine_.setBuildingScene("");
    if (listener_) listener_->sceneBuilt(name);
    return true;
}

void SceneManager::finishFrame() {
    if (pending_) {
        // Emptied before loading, so a loadScene made during the build survives to the next
        // finishFrame.
        std::string name = std::move(*pending_);
        pending_.reset();
        loadSceneNow(name);
        return;
    }
    if (background_.valid() &&
        background_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // get() also leaves the future invalid, which ends isLoadPending.
        auto prepared = background_.get();
        if (prepared) replaceWith(*prepared, backgroundName_);
    }
}

namespace Scenes {
void load(const std::string& name) { Engine::current().scenes().loadScene(name); }
void loadInBackground(const std::string& name) { Engine::current().scenes().loadSceneInBackground(name); }
const std::string& activeName() { return Engine::current().scenes().activeSceneName(); }
}  // namespace Scenes

}  // namespace engine
