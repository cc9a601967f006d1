#pragma once
// Where the game keeps what it writes between launches: the preferences, the game services'
// scores, the analytics events.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The data folder, first of: the --data-dir value given on the command line, $SKYRIG_DATA_DIR,
// $XDG_DATA_HOME/skyrig, ~/.local/share/skyrig (empty values, and a relative $XDG_DATA_HOME, are
// passed over). The folder is created if missing; a failure to create it is logged, and the path
// is returned all the same (the stores in it then keep their values in memory).
std::filesystem::path resolveDataFolder(const std::optional<std::string>& commandLineOverride);

// The data folder of this run, for what the game writes there itself. The application installs
// the one it resolved (Installed<DataFolder>); with none installed, the default,
// resolveDataFolder(nullopt), worked out on first use.
struct DataFolder {
    std::filesystem::path path;
};
std::filesystem::path currentDataFolder();

}  // namespace engine
