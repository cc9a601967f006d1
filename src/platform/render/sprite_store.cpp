#include "platform/render/sprite_store.h"

#include <map>
#include <set>

#include "platform/core/asset_roots.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"

namespace engine {

namespace {
struct Store {
    std::map<std::string, std::shared_ptr<const PixelImage>, std::less<>> given;
    std::map<std::string, std::shared_ptr<const PixelImage>, std::less<>> files;
    std::set<std::string, std::less<>> missing;
};
// The files read and missed depend on the asset folders of the time: a process that starts
// afresh reads them again.
ProcessWide<Store> g_sprites{"engine::g_sprites"};
Store& store() { return g_sprites; }
}  // namespace

namespace Sprites {

void set(const std::string& name, PixelImage image) {
    store().given[name] = std::make_shared<const PixelImage>(std::move(image));
    // Matters after a later remove(): find() then tries the disk again instead of stopping at the
    // old miss.
    store().missing.erase(name);
}

void remove(const std::string& name) { store().given.erase(name); }

std::shared_ptr<const PixelImage> find(const std::string& name) {
    Store& s = store();
    if (auto it = s.given.find(name); it != s.given.end()) return it->second;
    if (auto it = s.files.find(name); it != s.files.end()) return it->second;
    if (s.missing.count(name)) return nullptr;
    // Names come from scenes and code; findAsset keeps them inside the asset folders.
    std::optional<PixelImage> image;
    if (auto path = findAsset("sprites/" + name + ".png")) image = readPng(path->string());
    if (!image || image->empty()) {
        logWarning(concat("no sprite is called \"", name, "\"; images that show it are drawn as plain rectangles"));
        // Remembering the failure limits the search and the warning to one per name, until set()
        // or clear() forgets it.
        s.missing.insert(name);
        return nullptr;
    }
    auto shared = std::make_shared<const PixelImage>(std::move(*image));
    s.files.emplace(name, shared);
    return shared;
}

}  // namespace Sprites

}  // namespace engine
