#pragma once
// Scene files (assets/scenes/NAME.json) and templates (assets/templates/NAME.json) -> objects.
//
// A file is read and checked completely before anything is built: an unknown component type
// or field, a value of the wrong type, or a reference to an object, component or template that
// is not there is an error naming the file and the object, and nothing of the file is loaded.
//
// File form:
//   { "objects": [ OBJECT, ... ] }           a scene
//   { "object": OBJECT }                     a template
//   OBJECT = { "name": "Plane", "id": "plane" (optional, for references), "tag": "Player",
//              "active": true, "position": [x,y,z], "rotation": [x,y,z] (Euler degrees),
//              "scale": [x,y,z], "components": [ { "type": "Flight", "enabled": true,
//              "<field>": value, ... } ], "children": [ OBJECT, ... ] }
// References name an object of the same file by its id, or by its name when it has no id.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene_manager.h"
#include "platform/scene_io/scene_desc.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

// The largest scene or template file the loader reads: far above any real scene, and small
// enough that parsing one never costs more than a few hundred MB.
inline constexpr std::size_t kMaxSceneFileBytes = 16u << 20;
// The deepest nesting of arrays and objects a file may have. A scene needs a few dozen levels
// (each level of children is two); a deeper file is refused while it is parsed, so nothing
// that walks a file's values can run out of stack.
inline constexpr int kMaxSceneDepth = 100;
// The largest coordinate of a placement (position, Euler angles, scale): far past where a
// float still places an object to the metre.
inline constexpr double kMaxPlacement = 1e7;

class SceneLoader {
public:
    explicit SceneLoader(const TypeRegistry& registry = TypeRegistry::global()) : registry_(registry) {}

    // Parses and checks a file's text. `fileLabel` names the file in error lines.
    // Empty on error, after one error line.
    std::optional<std::vector<ObjectDesc>> parseScene(const std::string& text, const std::string& fileLabel);
    std::shared_ptr<const ObjectTemplate> templateNamed(const std::string& name);

    // Builds checked objects into the current engine (root objects, in order).
    std::vector<SceneObject*> build(const std::vector<ObjectDesc>& roots);
    SceneObject* buildTemplate(const ObjectTemplate& t, Vec3 position, Quat rotation, SceneObject* parent);

    const TypeRegistry& registry() const { return registry_; }

private:
    const TypeRegistry& registry_;
    std::recursive_mutex templatesMutex_;
    std::map<std::string, std::shared_ptr<const ObjectTemplate>> templates_;
    std::vector<std::string> templatesInProgress_;  // cycle detection
};

// The scene source the SceneManager uses: files from the asset folders.
class SceneFileSource : public SceneSource {
public:
    explicit SceneFileSource(SceneLoader& loader) : loader_(loader) {}
    std::unique_ptr<PreparedScene> prepare(const std::string& sceneName) override;
    void build(PreparedScene& scene, const std::string& sceneName) override;

private:
    SceneLoader& loader_;
};

// The loader of the running application (installed by the app and by tests with
// Installed<SceneLoader>, locator.h); with none installed, a process-wide one of its own.
SceneLoader& sceneLoader();

}  // namespace engine
