#pragma once
// A fingerprint of game content: 64-bit FNV-1a over the names and bytes of asset files, so a
// run of a course made of other files (another build's course) is told from one of ours.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentFingerprint {
public:
    void add(std::string_view bytes);
    void add(std::uint64_t number);
    // The asset at this relative path as the game would find it (asset_roots.h), with its name;
    // a missing one counts as missing.
    void addAsset(const std::string& relativePath);
    // Every file of the folder (relative to the asset roots) whose name ends in `suffix`, in
    // name order, each as the game would find it.
    void addAssetFolder(const std::string& folder, std::string_view suffix);
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
