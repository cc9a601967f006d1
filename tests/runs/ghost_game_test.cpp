// A game of the skyrig executable keeps its run as the best of its aircraft and course in the
// data folder; the next game of that aircraft and course has the run's ghost beside it and is
// the same game with it as without it: the same `result` line, bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "support/whole_game.h"

namespace {

namespace fs = std::filesystem;

struct Game {
    std::string line;  // its `result` line
    std::string log;   // its error output, where the log goes
};

Game play(const std::string& args, const fs::path& dataDir) {
    testing_support::expectWholeGameLabel();
    const fs::path err = dataDir.string() + ".err";
    const std::string command =
        std::string(SKYRIG_SKYRIG_EXE) + " " + args + " --data-dir " + dataDir.string() + " 2>" + err.string();
    Game g;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[1024];
        while (std::fgets(buf, sizeof buf, p))
            if (std::string l(buf); l.rfind("result ", 0) == 0) g.line = l.substr(0, l.find('\n'));
        ::pclose(p);
    }
    std::ifstream in(err);
    g.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return g;
}

TEST(GhostGameTest, TheKeptBestRunFliesAsAGhostAndTheGameIsTheSameWithIt) {
    testing_support::TempDir dir("skyrig-ghost-game");
    // No one steering: the aircraft flies into the rock within seconds, a finished game.
    const std::string args = "--headless --player idle --seed 4";
    const Game first = play(args, dir.path() / "first");
    ASSERT_EQ(first.line.rfind("result seed=4 ", 0), 0u) << first.log;
    ASSERT_EQ(first.line.find("end=limit"), std::string::npos) << first.line;
    EXPECT_EQ(first.log.find("a ghost flies"), std::string::npos);
    ASSERT_NE(first.log.find("best run of aircraft 1 on this course kept"), std::string::npos) << first.log;

    // A fresh folder holding only the kept runs: the same start, now with a ghost.
    const fs::path second = dir.path() / "second";
    fs::create_directories(second);
    fs::copy(dir.path() / "first" / "runs", second / "runs", fs::copy_options::recursive);
    const Game withGhost = play(args, second);
    EXPECT_NE(withGhost.log.find("a ghost flies the best run"), std::string::npos) << withGhost.log;
    EXPECT_EQ(withGhost.line, first.line);
}

}  // namespace
