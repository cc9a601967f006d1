#pragma once
// The application: parses the command line, builds the runtime (backends chosen once), picks
// the run mode (window, headless, screenshot) and runs the frame loop.
#include "platform/app/runtime.h"

namespace engine {

// `players`: the players who are not a person, for --bot, --road and --player.
int runApplication(int argc, char** argv, const GameHooks& hooks, const PlayerRegistry& players = {});

// A headless run: fixed frame time, scripted or bot input. Returns the process exit code.
int runHeadless(Runtime& runtime);

}  // namespace engine
