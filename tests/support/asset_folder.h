#pragma once
// A test's own asset folder on the game's asset path (SKYRIG_ASSETS) while the guard lives:
// alone, so that no other folder the variable named is looked in, or first, before them. The
// game's own folders are looked in after it either way. The variable is put back as it was
// when the guard goes.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

class AssetFolderOnPath {
public:
    enum class Place { Alone, First };

    AssetFolderOnPath(const std::filesystem::path& folder, Place place) {
        if (const char* old = std::getenv(kVariable)) old_ = old;
        std::string folders = folder.string();
        if (place == Place::First && old_) folders += ":" + *old_;
        setenv(kVariable, folders.c_str(), 1);
    }
    ~AssetFolderOnPath() {
        if (old_)
            setenv(kVariable, old_->c_str(), 1);
        else
            unsetenv(kVariable);
    }
    AssetFolderOnPath(const AssetFolderOnPath&) = delete;
    AssetFolderOnPath& operator=(const AssetFolderOnPath&) = delete;

private:
    static constexpr const char* kVariable = "SKYRIG_ASSETS";
    std::optional<std::string> old_;  // none: the variable was not set
};

}  // namespace testing_support
