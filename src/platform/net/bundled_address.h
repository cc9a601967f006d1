#pragma once
// `bundled://NAME` addresses: files directly in the game's assets/promo folder. NAME is letters,
// digits, '_', '-' and '.', not starting with '.', at most 100 characters, so no address can
// step out of the folder, into a subfolder, or onto a hidden file.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

inline constexpr const char* kBundledScheme = "bundled://";

bool isBundledAddress(const std::string& url);
// The file the address names, or nothing (with the reason in `error`) for a name outside the
// rule above or a file that is not there.
std::optional<std::filesystem::path> bundledFile(const std::string& url, std::string& error);

}  // namespace engine
