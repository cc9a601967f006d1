/*
 * Turns argv into a CommandLine in two stages: a loop reads the options one at a time, then checks
 * on the finished result refuse options that contradict each other. Options that need a value
 * share one lambda to fetch it, and numbers go through two strict helpers that accept only a fully
 * consumed string. The first problem ends the parse with nullopt and a message in `error`, so a
 * caller never sees a half-filled result. Help and version only set flags here; parsing goes on
 * after them, and a bad argument later on the line still fails.
 */
#include "platform/app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

// Returns a string literal, so the pointer stays valid for the whole run and must not be freed.
// The text is kept by hand: an option added to the parser has to be added here too.
const char* usageText() {
    return "usage: skyrig [options]\n"
           "  (no options)            play in a window; without a display, a headless bot game\n"
           "  --headless              run without a window, with a fixed frame time\n"
           "  --scene NAME            the scene to load (assets/scenes/NAME.json)\n"
           "  --frames N              headless: run N frames, then stop\n"
           "  --seconds S             headless: stop after S seconds of game time (held frames count)\n"
           "  --dt S                  headless frame time in seconds (default 1/60)\n"
           "  --seed S                seed of the game's random numbers (default 1)\n"
           "  --bot                   a bot player steers\n"
           "  --road                  with --headless --bot: the bot plays the whole road (opening\n"
           "                          scene, menu, a game, the menu again) and prints a road line\n"
           "  --player idle|random    headless: a baseline player plays one game, as --bot does\n"
           "  --skip-tutorial         with --road: skip the tutorial flight when it is due\n"
           "  --roads N               with --road: play N roads one after another in one run\n"
           "  --realtime              headless: pace the frames to the wall clock, so downloads\n"
           "                          arrive after the game time a player would wait\n"
           "  --data-dir DIR          folder for saved progress (default $XDG_DATA_HOME/skyrig)\n"
           "  --screenshot FILE       render and write a PNG after --frames frames\n"
           "  --record FILE           write each game's run to FILE (the last game's stays)\n"
           "  --replay FILE           play a recorded run headless and print its result line\n"
           "  --window                with --replay: show the run in a window\n"
           "  --set KEY=VALUE         override a deployment setting\n"
           "  --help, --version\n";
}

namespace {
template <typename T>
bool parseNumber(const char* s, T& out) {
    // The end is needed twice, as the limit of the read and to check that nothing is left over:
    // "12" passes, while "12x" stops at the x and fails. An empty string, a leading space or plus
    // sign, and a value too large for T fail as well.
    const char* end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, out);
    return ec == std::errc() && p == end;
}
// A finite number: strtod also reads "nan", "inf" and overflows to infinity.
bool parseDouble(const char* s, double& out) {
    // `end != s` refuses text with no number in it, such as "", and the test for the terminator
    // refuses trailing text such as "0.5s". `out` is written even on failure, so callers parse
    // into a local and copy it only on success.
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && end != s && std::isfinite(out);
}
}  // namespace

std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine cl;
    // Starts at 1 because argv[0] is the program's name. A repeated option overwrites its earlier
    // value, except --set, which adds to a list.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument whatever it looks like and moves `i` past it, so the loop
        // does not read it as an option. "--seed -1" therefore reaches the number check with "-1".
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--headless") cl.headless = true;
        else if (a == "--bot") cl.bot = true;
        else if (a == "--road") cl.road = true;
        else if (a == "--skip-tutorial") cl.skipTutorial = true;
        else if (a == "--realtime") cl.realtime = true;
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--version") cl.version = true;
        else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            cl.scene = v;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return std::nullopt;
            // Zero is allowed, and stays distinct from an absent option because `frames` is an
            // optional.
            if (!parseNumber(v, n) || n < 0) { error = "--frames needs a whole number >= 0"; return std::nullopt; }
            cl.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!parseDouble(v, s) || s <= 0) { error = "--seconds needs a number > 0"; return std::nullopt; }
            cl.seconds = s;
        } else if (a == "--dt") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            // The upper bound is inclusive: "0.02" and "1" pass, "0" and "1.5" do not.
            if (!parseDouble(v, s) || s <= 0 || s > 1) { error = "--dt needs a number in (0, 1]"; return std::nullopt; }
            cl.dt = s;
        } else if (a == "--roads") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n) || n < 1) { error = "--roads needs a whole number >= 1"; return std::nullopt; }
            cl.roads = n;
        } else if (a == "--seed") {
            std::uint64_t s = 0;
            if (!value(v)) return std::nullopt;
            // No range check is needed: for an unsigned type from_chars does not accept a minus
            // sign, and a value above 64 bits is reported as out of range.
            if (!parseNumber(v, s)) { error = "--seed needs a whole number >= 0"; return std::nullopt; }
            cl.seed = s;
            // Lets a reader of the result tell an explicit "--seed 1" from the default, which is
            // also 1.
            cl.seedGiven = true;
        } else if (a == "--player") {
            if (!value(v)) return std::nullopt;
            cl.player = v;
            if (cl.player != "idle" && cl.player != "random") {
                error = "--player needs idle or random";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            cl.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            cl.screenshot = v;
        } else if (a == "--record") {
            if (!value(v)) return std::nullopt;
            cl.record = v;
        } else if (a == "--replay") {
            if (!value(v)) return std::nullopt;
            cl.replay = v;
        } else if (a == "--window") {
            cl.window = true;
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            // Only the first '=' matters and the key before it must not be empty: "A=" and "A=b=c"
            // pass, "=b" does not. The pair is stored whole, not split here.
            const char* eq = std::strchr(v, '=');
            if (!eq || eq == v) { error = "--set needs KEY=VALUE"; return std::nullopt; }
            cl.settings.emplace_back(v);
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Checks on pairs of options wait until the loop is done, so the order in which they were
    // typed makes no difference.
    if (cl.window && !cl.replay) {
        error = "--window goes with --replay";
        return std::nullopt;
    }
    if (cl.replay && (cl.bot || cl.road || !cl.player.empty() || !cl.scene.empty() || cl.screenshot || cl.record)) {
        error = "--replay plays the run as it was: it takes no player, scene, screenshot or --record";
        return std::nullopt;
    }
    if (cl.bot && !cl.player.empty()) {
        error = "--bot and --player each name the player: give one";
        return std::nullopt;
    }
    return cl;
}

}  // namespace engine
