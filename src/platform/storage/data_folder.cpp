/*
 * Picks a folder from the command line, the environment or the home folder, makes it absolute and
 * creates it. currentDataFolder() prefers the installed folder; otherwise it resolves the default
 * once and keeps it, so later changes to the environment or working directory don't move it.
 */
#include "platform/storage/data_folder.h"

#include "platform/core/locator.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// An unset and an empty variable both give nullopt, so callers have one case to test.
std::optional<std::string> envValue(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

fs::path homeFolder() {
    if (auto home = envValue("HOME")) return *home;
    // Without HOME, the user database is asked for the real user's entry.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return ".";
}

fs::path chooseFolder(const std::optional<std::string>& commandLineOverride) {
    if (commandLineOverride && !commandLineOverride->empty()) return *commandLineOverride;
    if (auto dir = envValue("SKYRIG_DATA_DIR")) return *dir;
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (auto xdg = envValue("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) return fs::path(*xdg) / "skyrig";
    return homeFolder() / ".local" / "share" / "skyrig";
}
}  // namespace

fs::path currentDataFolder() {
    if (const DataFolder* installed = Locator<DataFolder>::current()) return installed->path;
    static const fs::path fallback = resolveDataFolder(std::nullopt);
    return fallback;
}

fs::path resolveDataFolder(const std::optional<std::string>& commandLineOverride) {
    fs::path folder = chooseFolder(commandLineOverride);
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    // Dots are resolved by text alone, without following links: /a/../b becomes /b. If absolute()
    // failed, the folder stays as chosen.
    if (!ec) folder = absolute.lexically_normal();
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        logError(concat("data folder ", folder.string(), " cannot be created: ",
                        ec ? ec.message() : std::string("something else is in its place")));
    return folder;
}

}  // namespace engine
