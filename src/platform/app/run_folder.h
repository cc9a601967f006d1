#pragma once
// The data folder one run of the game writes to, held for the whole run.
//
// The player's own folder (resolveDataFolder) serves the game in a window. Runs that are tools
// rather than play - headless runs, bot games, roads and screenshots - use a new scratch folder
// of their own, removed when they end, unless --data-dir or $SKYRIG_DATA_DIR names one: a bot's
// score must never become the player's best.
//
// Whatever the folder, the run holds an exclusive lock on it: an flock on the folder itself, which
// exists whatever lies inside it (a dangling link, a file of the wrong kind) and takes a lock on
// a read-only file system too. Two copies of the game on one folder would each keep their own
// copy of the saved progress and overwrite the other's; the second copy finds the lock taken and
// stops before it opens any store. The lock goes with the process, however it ends.
//
// A folder the game may write in but not list is locked through "skyrig.lock" inside instead
// (never followed if it is a link). A folder that can be written is never played unlocked: when
// neither lock can be had, the run stops with the reason. Only a folder nothing can be written
// to (the stores then keep their values in memory) is played without a lock, with a warning.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/command_line.h"

namespace engine {

inline constexpr const char* kDataFolderLockName = "skyrig.lock";

class RunFolder {
public:
    // The folder for `cl` (`playersGame`: the game in a window, not a screenshot), locked.
    // Empty when the folder is in use by another copy, with `error` saying so.
    static std::optional<RunFolder> take(const CommandLine& cl, bool playersGame, std::string& error);
    // A new scratch folder, locked, whatever the command line or the environment name.
    static std::optional<RunFolder> scratch(std::string& error);
    // Locks `folder` itself (created if missing). Empty, with `error`, when another holds it.
    static std::optional<RunFolder> lock(const std::filesystem::path& folder, bool scratch, std::string& error);

    RunFolder(RunFolder&&) noexcept;
    RunFolder& operator=(RunFolder&&) noexcept;
    ~RunFolder();

    const std::filesystem::path& path() const { return path_; }
    bool isScratch() const { return scratch_; }

private:
    RunFolder(std::filesystem::path path, int lockFd, bool scratch);
    void release();

    std::filesystem::path path_;
    int lockFd_ = -1;       // -1: no lock held (a folder nothing can be written to)
    bool scratch_ = false;  // removed, with everything in it, when the run ends
};

}  // namespace engine
