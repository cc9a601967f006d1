// The data folder a run holds: one copy of the game per folder, and tool runs (headless, bot)
// never in the player's own folder. The copies here are real skyrig processes.
#include "platform/app/run_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

TEST(RunFolderTest, ASecondHolderOfTheFolderIsRefusedUntilTheFirstLetsGo) {
    testing_support::TempDir dir("skyrig-lock");
    std::string error;
    auto first = engine::RunFolder::lock(dir.path(), false, error);
    ASSERT_TRUE(first);
    EXPECT_TRUE(fs::exists(dir / engine::kDataFolderLockName));

    auto second = engine::RunFolder::lock(dir.path(), false, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("is in use by another copy of the game"), std::string::npos) << error;

    first.reset();
    auto third = engine::RunFolder::lock(dir.path(), false, error);
    EXPECT_TRUE(third);
}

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
    for (const char* args : runs) {
        SCOPED_TRACE(args);
        const GameRun r = runGame(env, args, scratch / "err.txt");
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

}  // namespace
