#pragma once
// What the headless runs (a bot game, a road) share: how long a game's end is watched before its
// result is taken, and how a result line reaches standard output.
#include <cstdio>
#include <string>

namespace engine {

// After the game is over the runner lets this much game time pass (the fall, the menu).
inline constexpr double kAfterGameOverSeconds = 1.0;

// One line of the run's result, flushed at once: a script reading the output sees it even if
// the process is killed afterwards.
inline void printResultLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace engine
