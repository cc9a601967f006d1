#pragma once
// `bundled://NAME` addresses: files directly in the game's assets/promo folder. NAME is letters,
// digits, '_', '-' and '.', not starting with '.', at most 100 characters, so no address can
// step out of the folder, into a subfolder, or onto a hidden file.
#include <filesystem>
#include <optional>
#include <cstddef>
#include <string>

#include "platform/net/web_request.h"

namespace engine {

inline constexpr const char* kBundledScheme = "bundled://";

bool isBundledAddress(const std::string& url);
// The file the address names, or nothing (with the reason in `error`) for a name outside the
// rule above or a file that is not there.
std::optional<std::filesystem::path> bundledFile(const std::string& url, std::string& error);
// The file read whole as a request's answer (status 200), never past `maxBodyBytes`; a name
// outside the rule, a missing or unreadable file or one over the cap is an error instead.
WebResult readBundled(const std::string& url, std::size_t maxBodyBytes);

}  // namespace engine
