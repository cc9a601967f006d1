/*
 * Reads a material from a text file of `key = value` lines: the `shader` key names the shader, and
 * every other key names a texture found through the sprite store.
 */
#include "util/material.h"

#include <fstream>

#include "platform/render/sprite_store.h"
#include "platform/core/asset_roots.h"

namespace Skyrig {

namespace {
// Stripping \r as well lets files with Windows line endings parse the same way.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

std::optional<Material> Material::load(const std::string& resourcePath) {
    // findAsset keeps the path inside the asset folders.
    auto file = engine::findAsset("materials/" + resourcePath + ".material");
    if (!file) return std::nullopt;
    std::ifstream in(*file);
    if (!in) return std::nullopt;
    Material m;
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Only the first '=' splits the line, so `a = b=c` gives key `a` and value `b=c`. If a key
        // is repeated, the last line wins.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        if (key == "shader") m.shader = value;
        else if (!key.empty()) m.textures[key] = engine::Sprites::find(value);
    }
    // A shader is required: a file without one gives no material, even if it lists textures.
    if (m.shader.empty()) return std::nullopt;
    return m;
}

}  // namespace Skyrig
