#pragma once
// Scenes loaded by name. A load takes effect at the end of the frame: the operation that
// asked for it runs to its end first. Loading destroys every object of the old scenes except
// those kept alive across loads. The background form reads and checks the file on a worker
// and switches at the end of the first frame after it is ready.
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// A scene file read and checked, ready to be built on the frame loop.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
};

// How scenes are read (scene_io provides the real one). prepare() may run on a worker thread;
// build() runs on the frame loop and must not fail for a prepared scene.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Empty when the scene is missing or invalid (the source has logged why).
    virtual std::unique_ptr<PreparedScene> prepare(const std::string& sceneName) = 0;
    virtual void build(PreparedScene& scene, const std::string& sceneName) = 0;
};

class Engine;

// Told of each scene as it replaces the loaded ones (the application's recorder of games).
class SceneListener {
public:
    virtual ~SceneListener() = default;
    // Before the loaded scenes' objects are destroyed: the active scene that ends (not called
    // at the first load).
    virtual void sceneEnding(const std::string& /*name*/) {}
    // Once they are destroyed, before the new scene is built.
    virtual void sceneBuilding(const std::string& /*name*/) {}
    // Once the new scene is built, before its first frame.
    virtual void sceneBuilt(const std::string& /*name*/) {}
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    void setSource(std::unique_ptr<SceneSource> source) { source_ = std::move(source); }
    SceneSource* source() const { return source_.get(); }
    // One listener at a time (null: none).
    void setListener(SceneListener* listener) { listener_ = listener; }

    // Asks for `name` to replace the loaded scenes at the end of this frame.
    void loadScene(const std::string& name);
    // Reads `name` on a worker; it replaces the loaded scenes once ready.
    void loadSceneInBackground(const std::string& name);
    // Loads at once (outside the frame loop: start-up and tests). False if it failed.
    bool loadSceneNow(const std::string& name);
    // Builds a scene its source prepared earlier (perhaps on a worker), at once, as
    // loadSceneNow would have.
    bool loadPreparedNow(PreparedScene& prepared, const std::string& name) { return replaceWith(prepared, name); }

    const std::string& activeSceneName() const { return active_; }
    bool isLoadPending() const { return pending_.has_value() || background_.valid(); }

    // Called by the frame loop at the end of each frame.
    void finishFrame();

private:
    bool replaceWith(PreparedScene& prepared, const std::string& name);

    Engine& engine_;
    std::unique_ptr<SceneSource> source_;
    SceneListener* listener_ = nullptr;
    std::string active_;
    std::optional<std::string> pending_;
    std::string backgroundName_;
    std::future<std::unique_ptr<PreparedScene>> background_;
};

namespace Scenes {
void load(const std::string& name);
void loadInBackground(const std::string& name);
const std::string& activeName();
}  // namespace Scenes

}  // namespace engine
