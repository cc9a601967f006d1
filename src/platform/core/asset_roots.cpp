/*
 * Builds the ordered list of asset folders and resolves a relative name to the first regular file
 * under them. The list is built anew from the environment on each lookup, and a file in an earlier
 * folder hides one of the same name in a later folder.
 */
#include "platform/core/asset_roots.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

std::vector<std::filesystem::path> assetRoots() {
    std::vector<std::filesystem::path> roots;
    if (const char* env = std::getenv("SKYRIG_ASSETS")) {
        std::stringstream ss(env);
        std::string part;
        while (std::getline(ss, part, ':'))
            if (!part.empty()) roots.emplace_back(part);
    }
    roots.emplace_back(SKYRIG_ASSET_DIR);
    roots.emplace_back(SKYRIG_GENERATED_ASSET_DIR);
    return roots;
}

std::optional<std::filesystem::path> findAsset(const std::string& relativePath) {
    // Asset names come from our own files; still, never step outside the asset folders.
    std::filesystem::path rel(relativePath);
    // Has to be refused before the join below, because joining a root with an absolute path drops
    // the root.
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    for (auto& root : assetRoots()) {
        auto p = root / rel;
        // With an error code the check does not throw, so a missing or unreadable root just moves
        // the search on.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
