#pragma once
// The command line of the skyrig executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    bool headless = false;
    bool bot = false;
    bool road = false;  // the whole road from the opening scene (headless, bot)
    // --player KIND: a baseline player ("idle" touches nothing, "random" drags at random) plays
    // one game of the bot's scene, as --bot does, for measuring the course against the bot.
    std::string player;
    bool skipTutorial = false;  // on the road, the tutorial (when due) is skipped
    int roads = 1;              // roads played one after another in one run (a soak)
    bool realtime = false;  // headless frames paced to the wall clock (waits for the network)
    bool help = false;
    bool version = false;
    std::string scene;             // empty: the game's opening scene
    std::optional<long> frames;    // headless: frames to run
    std::optional<double> seconds; // headless: game seconds to run at most
    double dt = 1.0 / 60.0;        // headless frame time
    std::uint64_t seed = 1;
    bool seedGiven = false;        // --seed was on the command line
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    std::optional<std::string> record;  // each game's run is written here (the last game's stays)
    std::optional<std::string> replay;  // a run to play again (headless unless --window)
    bool window = false;                // with --replay: in a window
    std::vector<std::string> settings;  // --set key=value, deployment overrides

    // One game of the bot's scene is played and its result printed (--bot or --player).
    bool playsOneGame() const { return bot || !player.empty(); }
    // The kind of the player who is not a person (PlayerRegistry): "road", the --player kind,
    // "bot", or "" when a person (or no one) plays.
    std::string playerKind() const { return road ? "road" : !player.empty() ? player : bot ? "bot" : ""; }
};

// Parses argv; on a bad argument returns nullopt and fills `error`.
std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace engine
