#include "platform/net/bundled_address.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

#include "platform/core/asset_roots.h"
#include "platform/core/log.h"
#include "platform/net/request_rules.h"

namespace engine {

bool isBundledAddress(const std::string& url) { return url.rfind(kBundledScheme, 0) == 0; }

std::optional<std::filesystem::path> bundledFile(const std::string& url, std::string& error) {
    const std::string name = url.substr(std::strlen(kBundledScheme));
    const bool allowed = !name.empty() && name.size() <= 100 && name.front() != '.' &&
                         std::all_of(name.begin(), name.end(), [](unsigned char c) {
                             return std::isalnum(c) || c == '_' || c == '-' || c == '.';
                         });
    if (!allowed) {
        error = concat(url, ": not a file name of the game's promotion folder");
        return std::nullopt;
    }
    auto path = findAsset("promo/" + name);
    if (!path) error = concat(url, ": no such file in the game's promotion folder");
    return path;
}

WebResult readBundled(const std::string& url, std::size_t maxBodyBytes) {
    WebResult result;
    auto path = bundledFile(url, result.error);
    if (!path) return result;
    std::ifstream in(*path, std::ios::binary);
    std::vector<std::uint8_t> body(maxBodyBytes + 1);
    in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size()));
    body.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        result.error = concat(url, ": the file cannot be read");
    } else if (body.size() > maxBodyBytes) {
        result.error = tooLargeError(url, maxBodyBytes);
    } else {
        result.answered = true;
        result.status = 200;
        result.body = std::move(body);
    }
    return result;
}

}  // namespace engine
