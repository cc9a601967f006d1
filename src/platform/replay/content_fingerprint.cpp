/*
 * Feeds names, sizes and contents of assets byte by byte into one running hash, so the order of
 * the add calls is part of the result.
 */
#include "platform/replay/content_fingerprint.h"

#include <filesystem>
#include <set>

#include "platform/core/asset_roots.h"

namespace engine {

void ContentFingerprint::add(std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash_ ^= c;
        hash_ *= 0x100000001b3ull;
    }
}

void ContentFingerprint::add(std::uint64_t number) {
    for (int i = 0; i < 8; ++i) {
        // Taken from the lowest byte up by shifting, so the result does not depend on the
        // machine's byte order.
        hash_ ^= static_cast<std::uint8_t>(number >> (8 * i));
        hash_ *= 0x100000001b3ull;
    }
}

void ContentFingerprint::addAsset(const std::string& relativePath) {
    add(relativePath);
    const auto path = findAsset(relativePath);
    const auto text = path ? readTextFile(*path) : std::nullopt;
    // The length first, so that where one file ends and the next begins is part of the value.
    add(text ? static_cast<std::uint64_t>(text->size()) : ~std::uint64_t{0});
    if (text) add(*text);
}

void ContentFingerprint::addAssetFolder(const std::string& folder, std::string_view suffix) {
    // The set gives each name once even if several roots hold it, and a sorted order, since
    // directory iteration promises none.
    std::set<std::string> names;
    for (const auto& root : assetRoots()) {
        // A root without this folder sets the error code and is passed over.
        std::error_code ec;
        std::filesystem::directory_iterator it(root / folder, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code typeEc;
            if (it->is_regular_file(typeEc) && name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.insert(name);
        }
    }
    for (const std::string& name : names) addAsset(folder + "/" + name);
}

}  // namespace engine
