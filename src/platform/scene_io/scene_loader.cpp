/*
 * Turns scene and template files into checked descriptions, and those into objects. Text found
 * through the asset folders goes through parseScene to the checker, and only a description that
 * passed reaches SceneBuilder. Templates are kept by name once loaded, so later requests share one
 * description; scenes are read afresh on each prepare. A scene loads in two steps, prepare and
 * then build, with the checked roots carried between them.
 */
#include "platform/scene_io/scene_loader.h"

#include <fstream>

#include "platform/core/asset_roots.h"
#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/scene_io/scene_builder.h"
#include "platform/scene_io/scene_checker.h"

namespace engine {

namespace {
// A scene or template file's text, read no further than one byte past the cap: a file over it
// is refused by the checker without being read whole.
std::optional<std::string> readSceneFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[64 * 1024];
    // At exactly the cap one more read is tried, so a larger file leaves the text longer than the
    // cap. A file of 100,000 bytes takes two reads: 65,536, then 34,464, which ends the loop.
    while (text.size() <= kMaxSceneFileBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    // A short last read also sets the fail bit, so only a real read error counts here.
    if (in.bad()) return std::nullopt;
    return text;
}
}  // namespace

std::optional<std::vector<ObjectDesc>> SceneLoader::parseScene(const std::string& text, const std::string& label) {
    return checkSceneText(*this, text, label);
}

// Null after a logged error. The lock is held through reading and checking, and is recursive
// because checking a file that names other templates comes back here on the same thread.
std::shared_ptr<const ObjectTemplate> SceneLoader::templateNamed(const std::string& name) {
    std::lock_guard lock(templatesMutex_);
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    // A template enters the cache only once checked, so if A names B and B names A, the second
    // request for A finds it here and the recursion ends.
    for (auto& n : templatesInProgress_)
        if (n == name) {
            logError(concat("template \"", name, "\" contains itself"));
            return nullptr;
        }
    auto path = findAsset("templates/" + name + ".json");
    if (!path) {
        logError(concat("template \"", name, "\" not found in the asset folders"));
        return nullptr;
    }
    auto text = readSceneFile(*path);
    if (!text) {
        logError(concat("template file \"", path->string(), "\" cannot be read"));
        return nullptr;
    }
    templatesInProgress_.push_back(name);
    auto roots = parseScene(*text, path->string());
    // Taken off before the result is tested, so a failed file is not mistaken for a cycle next
    // time.
    templatesInProgress_.pop_back();
    if (!roots || roots->size() != 1) {
        // Without roots the checker has already logged its line.
        if (roots) logError(concat("template file \"", path->string(), "\" must hold exactly one object"));
        return nullptr;
    }
    auto t = std::make_shared<ObjectTemplate>();
    t->name = name;
    t->root = std::move(roots->front());
    // Only successes are kept; a failed name is read again on the next request.
    templates_[name] = t;
    return t;
}

std::vector<SceneObject*> SceneLoader::build(const std::vector<ObjectDesc>& roots) {
    return SceneBuilder::build(*this, roots);
}

SceneObject* SceneLoader::buildTemplate(const ObjectTemplate& t, Vec3 position, Quat rotation, SceneObject* parent) {
    return SceneBuilder::buildTemplate(*this, t, position, rotation, parent);
}

// ------------------------------------------------------------------ sources

namespace {
struct PreparedFile : PreparedScene {
    std::vector<ObjectDesc> roots;
};
}  // namespace

namespace {
// The loader used when none is installed; its templates were read from the asset folders of the
// time, so a process that starts afresh reads them again.
ProcessWide<SceneLoader> g_fallbackLoader{"engine::g_fallbackLoader"};
}  // namespace

SceneLoader& sceneLoader() {
    if (SceneLoader* installed = Locator<SceneLoader>::current()) return *installed;
    return g_fallbackLoader;
}

std::unique_ptr<PreparedScene> SceneFileSource::prepare(const std::string& sceneName) {
    auto path = findAsset("scenes/" + sceneName + ".json");
    if (!path) {
        logError(concat("scene \"", sceneName, "\" not found in the asset folders"));
        return nullptr;
    }
    auto text = readSceneFile(*path);
    if (!text) {
        logError(concat("scene file \"", path->string(), "\" cannot be read"));
        return nullptr;
    }
    auto roots = loader_.parseScene(*text, path->string());
    if (!roots) return nullptr;
    auto p = std::make_unique<PreparedFile>();
    p->roots = std::move(*roots);
    return p;
}

void SceneFileSource::build(PreparedScene& scene, const std::string&) {
    // The cast is unchecked: the scene must come from this class's prepare.
    loader_.build(static_cast<PreparedFile&>(scene).roots);
}

// ------------------------------------------------------------------ templates

const std::string& TemplateRef::name() const {
    // Static, so the returned reference stays valid for an empty ref.
    static const std::string none;
    return template_ ? template_->name : none;
}

SceneObject* instantiate(const TemplateRef& t, Vec3 position, Quat rotation, SceneObject* parent) {
    if (!t) return nullptr;
    return sceneLoader().buildTemplate(*t.get(), position, rotation, parent);
}

SceneObject* instantiate(const TemplateRef& t) {
    if (!t) return nullptr;
    const ObjectDesc& d = t.get()->root;
    // Placed as the template's own root says, its Euler angles turned into a quaternion.
    return sceneLoader().buildTemplate(*t.get(), d.position, euler(d.rotation), nullptr);
}

TemplateRef loadTemplate(const std::string& name) { return TemplateRef(sceneLoader().templateNamed(name)); }

}  // namespace engine
