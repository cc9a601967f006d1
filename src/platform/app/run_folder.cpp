#include "platform/app/run_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool namedByEnvironment() {
    // A variable that is set but empty counts as not set.
    const char* dir = std::getenv("SKYRIG_DATA_DIR");
    return dir && *dir;
}

std::optional<fs::path> makeScratchFolder(std::string& error) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "skyrig-run-XXXXXX").string();
    // mkdtemp replaces the six X's inside this same string, so the folder's real name is read from
    // it afterwards.
    if (!::mkdtemp(pattern.data())) {
        error = concat("cannot make a scratch data folder in ", base.string(), ": ", std::strerror(errno));
        return std::nullopt;
    }
    return fs::path(pattern);
}

}  // namespace

std::optional<RunFolder> RunFolder::take(const CommandLine& cl, bool playersGame, std::string& error) {
    if (cl.dataDir || namedByEnvironment() || playersGame) return lock(resolveDataFolder(cl.dataDir), false, error);
    return scratch(error);
}

std::optional<RunFolder> RunFolder::scratch(std::string& error) {
    auto folder = makeScratchFolder(error);
    if (!folder) return std::nullopt;
    log(concat("data folder: ", folder->string(), " (this run's own, removed at its end)"));
    return lock(*folder, true, error);
}

std::optional<RunFolder> RunFolder::lock(const fs::path& folder, bool scratch, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // A folder we may write in but not list: the lock file, never through a link, which could
        // point anywhere or nowhere.
        const fs::path file = folder / kDataFolderLockName;
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        const int why = errno;
        if (::access(folder.c_str(), W_OK) == 0) {
            // Two copies in a folder both can write would overwrite each other's progress.
            error = concat("cannot lock the data folder ", folder.string(), ": ", std::strerror(why));
            return std::nullopt;
        }
        // A folder nothing can be written to cannot be written over by a second copy either; the
        // stores say what is wrong with it, and play goes on with what they keep in memory.
        logWarning(concat("data folder ", folder.string(), ": cannot lock it (", std::strerror(why),
                          ") and cannot write to it; running without a lock"));
        return RunFolder(folder, -1, scratch);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK
                    ? concat("the data folder ", folder.string(),
                             " is in use by another copy of the game; close it first (or give this one its own "
                             "--data-dir)")
                    : concat("cannot lock the data folder ", folder.string(), ": ", std::strerror(why));
        return std::nullopt;
    }
    return RunFolder(folder, fd, scratch);
}

RunFolder::RunFolder(fs::path path, int lockFd, bool scratch) : path_(std::move(path)), lockFd_(lockFd), scratch_(scratch) {}

// The source is left with -1 and false, so its destructor neither closes the descriptor nor
// deletes the folder now held here.
RunFolder::RunFolder(RunFolder&& other) noexcept
    : path_(std::move(other.path_)), lockFd_(std::exchange(other.lockFd_, -1)), scratch_(std::exchange(other.scratch_, false)) {}

RunFolder& RunFolder::operator=(RunFolder&& other) noexcept {
    if (this != &other) {
        // The folder and lock held so far are given up before the new ones are taken over.
        release();
        path_ = std::move(other.path_);
        lockFd_ = std::exchange(other.lockFd_, -1);
        scratch_ = std::exchange(other.scratch_, false);
    }
    return *this;
}

RunFolder::~RunFolder() { release(); }

void RunFolder::release() {
    // The folder is deleted while the lock is still held. Resetting both fields makes a second
    // call do nothing.
    if (scratch_) {
        std::error_code ec;
        fs::remove_all(path_, ec);
        scratch_ = false;
    }
    if (lockFd_ >= 0) ::close(lockFd_);  // closing the file drops the lock
    lockFd_ = -1;
}

}  // namespace engine
