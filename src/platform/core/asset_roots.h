#pragma once
// Where assets are found: the folders in SKYRIG_ASSETS (colon-separated), then the source
// tree's assets/, then the build's generated assets/, searched in that order. Scenes,
// templates, sounds and sprites are all looked up here.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

std::vector<std::filesystem::path> assetRoots();
// The first file of that relative path under the roots. Empty for a path that is absolute,
// steps up with "..", or is in none of them.
std::optional<std::filesystem::path> findAsset(const std::string& relativePath);
// The whole file as bytes; empty when it cannot be read.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

}  // namespace engine
