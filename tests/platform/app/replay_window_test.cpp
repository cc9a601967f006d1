// A game in a window, played with the mouse (xdotool moves it on a virtual display), recorded
// with --record, then replayed in a window and headless: each replay prints the line the window
// game printed at its game over, though the window's frames took uneven times and the pointer
// was captured.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/prefs/prefs_store.h"
#include "platform/replay/run_file.h"
#include "support/display/virtual_display.h"
#include "support/system_libraries.h"
#include "support/temp_dir.h"
#include "support/whole_game.h"

namespace {

std::string firstResultIn(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("result ", 0) == 0) return line;
    return "";
}

// The game started as its own process, standard output and error into files.
pid_t start(const std::string& args, const std::filesystem::path& out, const std::filesystem::path& err) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string command = std::string("exec ") + SKYRIG_SKYRIG_EXE + " " + args + " >" + out.string() + " 2>" + err.string();
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

TEST(ReplayWindowTest, AWindowGamePlayedWithTheMouseReplaysHeadlessToItsLine) {
    testing_support::expectWholeGameLabel();
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool (scripts/install-deps.sh)";
    testing_support::pinSoftwareGlDriver();
    std::string why;
    auto display = testing_support::VirtualDisplay::start(&why);
    if (!display) GTEST_SKIP() << "Xvfb cannot start: " << why;
    testing_support::TempDir dir("skyrig-replay-window");
    const auto run = dir.path() / "window.run";
    const auto out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    // A player past the first game's instruction panels, which hold the game slowed down.
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    engine::PrefsStore::open(engine::prefsFileIn(data))->setInt("done", 1);
    const pid_t game = start("--scene main --seed 11 --record " + run.string() + " --data-dir " + data.string() +
                                 " --set window.width=640 --set window.height=360",
                             out, err);
    ASSERT_GT(game, 0);

    // A hand on the mouse: it sweeps right and up, then left and down, a few pixels a step,
    // until the game is over and its line is out (a minute at most).
    std::string line;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int step = 0; line.empty() && std::chrono::steady_clock::now() < until; ++step) {
        const int dx = (step / 25) % 2 == 0 ? 6 : -5, dy = (step / 40) % 2 == 0 ? -3 : 4;
        const std::string move = "xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy) + " >/dev/null 2>&1";
        [[maybe_unused]] const int moved = std::system(move.c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        line = firstResultIn(out);
    }
    // The run is written just after the line.
    for (int i = 0; i < 100 && !std::filesystem::exists(run); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(game, SIGTERM);
    int status = 0;
    ::waitpid(game, &status, 0);
    if (line.empty()) line = firstResultIn(out);  // a line written only as the window closed
    std::ifstream errors(err);
    const std::string said((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    ASSERT_EQ(line.rfind("result seed=11 ", 0), 0u) << "the window game printed no line:\n" << said;
    ASSERT_TRUE(std::filesystem::exists(run)) << said;

    // The run holds what makes a window game hard to play again: frames of many lengths, and
    // the mouse's movement.
    std::string error;
    const auto recorded = engine::readRunFile(run, error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_EQ(recorded->header.result, line);
    std::set<float> frameTimes;
    int moved = 0;
    engine::RunFrames frames(*recorded);
    engine::RunFrame f;
    while (frames.next(f)) {
        frameTimes.insert(f.dt);
        if (f.input.mouseDelta != engine::Vec2(0)) ++moved;
    }
    RecordProperty("frames", static_cast<int>(recorded->frameCount));
    RecordProperty("frame_times", static_cast<int>(frameTimes.size()));
    RecordProperty("mouse_frames", moved);
    RecordProperty("result_line", line);
    EXPECT_GT(frameTimes.size(), 3u);
    EXPECT_GT(moved, 10) << "the mouse never reached the game";

    // Shown again in a window, it plays to the same line.
    const auto windowOut = dir.path() / "window_replay.txt";
    const std::string shown = std::string(SKYRIG_SKYRIG_EXE) + " --replay " + run.string() + " --window >" + windowOut.string() + " 2>&1";
    const int shownStatus = std::system(shown.c_str());
    EXPECT_EQ(WEXITSTATUS(shownStatus), 0);
    EXPECT_EQ(firstResultIn(windowOut), line);

    display.reset();  // the headless replay needs no display
    const auto replayOut = dir.path() / "replay.txt";
    const std::string replay = std::string(SKYRIG_SKYRIG_EXE) + " --replay " + run.string() + " >" + replayOut.string() + " 2>&1";
    const int replayed = std::system(replay.c_str());
    EXPECT_EQ(WEXITSTATUS(replayed), 0);
    EXPECT_EQ(firstResultIn(replayOut), line);
}

}  // namespace
