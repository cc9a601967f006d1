// The data folder a run holds: one copy of the game per folder, and tool runs (headless, bot)
// never in the player's own folder. The copies here are real skyrig processes.
#include "platform/app/run_folder.h"
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "support/permission_overrides.h"
#include "support/temp_dir.h"
#include "support/whole_game.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string err;
};

// Runs the game with `env` before it (VAR=value ... or env -u VAR) and `args`, keeping stderr.
GameRun runGame(const std::string& env, const std::string& args, const fs::path& errFile) {
    testing_support::expectWholeGameLabel();
    const std::string command =
        env + " " + std::string(SKYRIG_SKYRIG_EXE) + " " + args + " >/dev/null 2>" + errFile.string();
    GameRun r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = testing_support::readBytes(errFile);
    return r;
}

// Every file of a folder with its size and modification time, to see that nothing was touched.
std::string snapshot(const fs::path& folder) {
    std::string out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        out += e.path().lexically_relative(folder).string() + " " + std::to_string(e.file_size()) + " " +
               std::to_string(e.last_write_time().time_since_epoch().count()) + "\n";
    }
    return out;
}

// What may lie in the folder under the lock file's old name: none of it may keep the lock from
// holding, or be written through.
struct LockNameCase {
    const char* name;
    friend void PrintTo(const LockNameCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(const fs::path& lockName, const fs::path& elsewhere)> make;
};

class RunFolderLockTest : public ::testing::TestWithParam<LockNameCase> {};

TEST_P(RunFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    testing_support::TempDir dir("skyrig-lock");
    testing_support::TempDir other("skyrig-lock-elsewhere");
    GetParam().make(dir / engine::kDataFolderLockName, other.path());
    std::string error;
    auto first = engine::RunFolder::lock(dir.path(), false, error);
    ASSERT_TRUE(first) << error;

    auto second = engine::RunFolder::lock(dir.path(), false, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("is in use by another copy of the game"), std::string::npos) << error;

    first.reset();
    auto third = engine::RunFolder::lock(dir.path(), false, error);
    EXPECT_TRUE(third) << error;
    EXPECT_TRUE(fs::is_empty(other.path())) << "nothing is made through a link";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunFolderLockTest,
    ::testing::Values(
        LockNameCase{"Nothing", [](const fs::path&, const fs::path&) {}},
        LockNameCase{"DanglingLink", [](const fs::path& at, const fs::path& elsewhere) {
                         fs::create_symlink(elsewhere / "gone" / "skyrig.lock", at);
                     }},
        LockNameCase{"LinkToAFolder", [](const fs::path& at, const fs::path& elsewhere) {
                         fs::create_directory_symlink(elsewhere, at);
                     }},
        LockNameCase{"AFolder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }}),
    [](const auto& param) { return std::string(param.param.name); });

// Folders the game can only partly use, taken by a child that has given up root's overrides:
// the first lock, and whether a second holder is then refused.
struct FolderModeCase {
    const char* name;
    friend void PrintTo(const FolderModeCase& c, std::ostream* os) { *os << c.name; }
    fs::perms mode;
    bool danglingLockName;
    const char* expected;  // "locked", "refused" (no lock, no play) or "unlocked" (played without one)
};

class RunFolderModeTest : public ::testing::TestWithParam<FolderModeCase> {};

// What a child saw of two locks on `folder`, as one word.
std::string lockTwiceInAChild(const fs::path& folder) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string seen;
        if (!testing_support::dropPermissionOverrides()) {
            seen = "skip";
        } else {
            std::string error;
            auto first = engine::RunFolder::lock(folder, false, error);
            if (!first) {
                seen = error.find("cannot lock the data folder") != std::string::npos ? "refused" : "other: " + error;
            } else {
                auto second = engine::RunFolder::lock(folder, false, error);
                seen = second ? "unlocked"
                              : (error.find("is in use by another copy") != std::string::npos ? "locked" : "other: " + error);
            }
        }
        if (write(fds[1], seen.data(), seen.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string seen;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) seen.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return seen;
}

TEST_P(RunFolderModeTest, AFolderThatCanBeWrittenIsNeverPlayedUnlocked) {
    const FolderModeCase& c = GetParam();
    testing_support::TempDir dir("skyrig-lock-mode");
    if (c.danglingLockName) fs::create_symlink(dir / "gone/skyrig.lock", dir / engine::kDataFolderLockName);
    fs::permissions(dir.path(), c.mode);
    const std::string seen = lockTwiceInAChild(dir.path());
    fs::permissions(dir.path(), fs::perms::owner_all);
    if (seen == "skip") GTEST_SKIP() << "cannot give up the permission overrides";
    EXPECT_EQ(seen, c.expected);
}

constexpr auto kWriteNoList = fs::perms::owner_write | fs::perms::owner_exec;
constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::owner_exec;
INSTANTIATE_TEST_SUITE_P(
    Cases, RunFolderModeTest,
    ::testing::Values(FolderModeCase{"ReadOnlyFolder", kReadOnly, false, "locked"},
                      FolderModeCase{"ReadOnlyFolderWithDanglingLink", kReadOnly, true, "locked"},
                      FolderModeCase{"WritableNotListable", kWriteNoList, false, "locked"},
                      FolderModeCase{"WritableNotListableWithDanglingLink", kWriteNoList, true, "refused"},
                      FolderModeCase{"NeitherWritableNorListable", fs::perms::owner_exec, false, "unlocked"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RunFolderTest, ASecondCopyOfTheGameStopsWithoutTouchingAnyFile) {
    testing_support::TempDir dir("skyrig-lock");
    testing_support::TempDir scratch("skyrig-lock-err");
    const std::string dataDir = "--data-dir " + dir.path().string();
    // A folder with saved progress in it, from an earlier game.
    ASSERT_EQ(runGame("", "--headless --player random --seed 2 " + dataDir, scratch / "first.txt").status, 0);
    ASSERT_TRUE(fs::exists(dir / "prefs.sqlite"));

    std::string error;
    auto held = engine::RunFolder::lock(dir.path(), false, error);  // the first copy, still running
    ASSERT_TRUE(held) << error;
    const std::string before = snapshot(dir.path());
    const GameRun second = runGame("", "--headless --player random --seed 3 " + dataDir, scratch / "second.txt");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("is in use by another copy of the game"), std::string::npos) << second.err;
    EXPECT_EQ(snapshot(dir.path()), before);

    held.reset();
    EXPECT_EQ(runGame("", "--headless --player random --seed 3 " + dataDir, scratch / "third.txt").status, 0);
}

TEST(RunFolderTest, ToolRunsWithoutAFolderOfTheirOwnNeverUseThePlayers) {
    testing_support::TempDir home("skyrig-home");
    testing_support::TempDir scratch("skyrig-run-err");
    const std::string env = "env -u SKYRIG_DATA_DIR XDG_DATA_HOME=" + home.path().string();
    const char* runs[] = {"--headless --bot --seconds 5", "--headless --scene main --frames 30",
                          "--headless --bot --road --seed 4"};
    // The runs share no folder of their own: played side by side, each with its own log.
    std::vector<std::future<GameRun>> running;
    for (std::size_t i = 0; i < std::size(runs); ++i)
        running.push_back(std::async(std::launch::async, runGame, env, std::string(runs[i]),
                                     scratch.path() / ("err" + std::to_string(i) + ".txt")));
    for (std::size_t i = 0; i < std::size(runs); ++i) {
        SCOPED_TRACE(runs[i]);
        const GameRun r = running[i].get();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(fs::exists(home / "skyrig/prefs.sqlite"));
        EXPECT_FALSE(fs::exists(home / "skyrig/game_services.sqlite"));
        // The run's own folder is named in the log and gone once it has ended.
        const auto at = r.err.find("data folder: ");
        ASSERT_NE(at, std::string::npos) << r.err;
        const std::string named = r.err.substr(at + 13, r.err.find(' ', at + 13) - (at + 13));
        EXPECT_FALSE(fs::exists(named)) << named;
    }
}

// Copies of the game started at once on one folder, each a whole bot game that pays its coins
// at game over. Copies that play one at a time each add to the balance the one before left; two
// at once would each store their own sum and one payment would be lost. So whatever the timing,
// the balance left is what the copies that played earned, and every other copy was refused.
class RunFolderRaceTest : public ::testing::TestWithParam<LockNameCase> {};

TEST_P(RunFolderRaceTest, CopiesStartedAtOnceLoseNoCoins) {
    constexpr int kCopies = 12;
    testing_support::TempDir dir("skyrig-race");
    testing_support::TempDir work("skyrig-race-out");
    GetParam().make(dir / engine::kDataFolderLockName, work.path());
    testing_support::expectWholeGameLabel();
    const std::string command = "cd " + work.path().string() + " && for i in $(seq 1 " + std::to_string(kCopies) +
                                "); do ( env ALSOFT_DRIVERS=null " + SKYRIG_SKYRIG_EXE +
                                " --headless --bot --seed $i --data-dir " + dir.path().string() +
                                " >out.$i 2>err.$i; echo $? >rc.$i ) & done; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);

    int played = 0, refused = 0;
    long long earned = 0;
    for (int i = 1; i <= kCopies; ++i) {
        SCOPED_TRACE(::testing::Message() << "copy " << i);
        const std::string rc = testing_support::readBytes(work / ("rc." + std::to_string(i)).c_str());
        const std::string out = testing_support::readBytes(work / ("out." + std::to_string(i)).c_str());
        const std::string err = testing_support::readBytes(work / ("err." + std::to_string(i)).c_str());
        if (rc == "0\n") {
            const auto at = out.find(" coins=");
            ASSERT_NE(at, std::string::npos) << out;
            earned += std::stoll(out.substr(at + 7));
            ++played;
        } else {
            EXPECT_EQ(rc, "1\n");
            EXPECT_NE(err.find("is in use by another copy of the game"), std::string::npos) << err;
            ++refused;
        }
    }
    EXPECT_GE(played, 1);
    const int stored = engine::PrefsStore::open(dir / "prefs.sqlite")->getInt("coins", 0);
    EXPECT_EQ(stored, earned) << played << " copies played";
    std::printf("%d copies at once: %d played, earning %lld coins; %d stored; %d refused\n", kCopies, played, earned,
                stored, refused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunFolderRaceTest,
    ::testing::Values(LockNameCase{"Nothing", [](const fs::path&, const fs::path&) {}},
                      LockNameCase{"DanglingLink",
                                   [](const fs::path& at, const fs::path& elsewhere) {
                                       fs::create_symlink(elsewhere / "gone" / "skyrig.lock", at);
                                   }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
