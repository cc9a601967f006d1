// The skyrig command line: every option and what it sets (and nothing else), the last of a
// repeated option winning, and each kind of bad argument refused with the line the player
// reads after "skyrig: ".
#include "platform/app/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {
using engine::CommandLine;

// Feeds literal argument lists to engine::parseCommandLine and compares the whole outcome. parse
// turns a list into an argv and hands back a Parsed, which the tables of good and bad cases are
// checked against. A good case is compared with a default CommandLine changed only by that case's
// own function, so a side effect on another compared field shows up. A bad case must give no line
// and exactly the expected error text.
struct Parsed {
    // Empty when the arguments were refused; error then holds the reason.
    std::optional<CommandLine> line;
    std::string error;
};

// Puts the program's name first, as a real argv has it, so the arguments under test start at index
// 1.
Parsed parse(const std::vector<std::string>& args) {
    std::vector<std::string> words{"skyrig"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings in words, so words must be complete by now: adding to it
    // later could move the strings and leave argv dangling.
    for (std::string& w : words) argv.push_back(w.data());
    // The closing null is part of argv but not of the count: for {"--seed", "3"} the count is 3
    // and argv has 4 entries.
    argv.push_back(nullptr);
    Parsed p;
    p.line = engine::parseCommandLine(static_cast<int>(words.size()), argv.data(), p.error);
    return p;
}

// Labels a case in a failure message. Each argument gets its own quotes, so an empty one or one
// with a space can be seen: {"--frames", ""} reads '--frames' ''.
std::string shown(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) {
        if (!s.empty()) s += ' ';
        s.append(1, '\'').append(a).append(1, '\'');
    }
    return s;
}

// Compares field by field with EXPECT, so one run reports each difference. A new option is covered
// by the table of good cases only once its field has a line here; player is checked in a test of
// its own further down.
void expectSame(const CommandLine& got, const CommandLine& want) {
    EXPECT_EQ(got.headless, want.headless);
    EXPECT_EQ(got.bot, want.bot);
    EXPECT_EQ(got.realtime, want.realtime);
    EXPECT_EQ(got.help, want.help);
    EXPECT_EQ(got.version, want.version);
    EXPECT_EQ(got.scene, want.scene);
    EXPECT_EQ(got.frames, want.frames);
    // Optional values match when both are unset or both hold equal numbers, so an unset limit
    // differs from a limit of 0. The numbers are compared exactly: "1e-3" has to read as the same
    // double as 0.001.
    EXPECT_EQ(got.seconds, want.seconds);
    EXPECT_DOUBLE_EQ(got.dt, want.dt);
    EXPECT_EQ(got.seed, want.seed);
    EXPECT_EQ(got.roads, want.roads);
    EXPECT_EQ(got.dataDir, want.dataDir);
    EXPECT_EQ(got.screenshot, want.screenshot);
    EXPECT_EQ(got.settings, want.settings);
}

TEST(CommandLineTest, NoOptionsPlayTheGameInAWindowWithTheDefaults) {
    Parsed p = parse({});
    ASSERT_TRUE(p.line) << p.error;
    EXPECT_FALSE(p.line->headless);
    EXPECT_FALSE(p.line->bot);
    EXPECT_FALSE(p.line->help);
    EXPECT_FALSE(p.line->version);
    EXPECT_EQ(p.line->scene, "") << "the opening scene";
    // Tests that no value is present, not that it is zero; "--frames 0" would set one.
    EXPECT_FALSE(p.line->frames);
    EXPECT_FALSE(p.line->seconds);
    EXPECT_DOUBLE_EQ(p.line->dt, 1.0 / 60.0);
    EXPECT_EQ(p.line->seed, 1u);
    EXPECT_FALSE(p.line->dataDir);
    EXPECT_FALSE(p.line->screenshot);
    EXPECT_TRUE(p.line->settings.empty());
}

struct GoodCase {
    std::vector<std::string> args;
    // Receives a CommandLine that still has its defaults.
    std::function<void(CommandLine&)> sets;  // what the options change from the defaults
};

TEST(CommandLineTest, EachOptionSetsItsOwnValueOnly) {
    // Several rows sit on the edge of what is accepted: 0 frames, a dt of exactly 1, and the seed
    // 18446744073709551615, the largest 64-bit unsigned number. A setting is kept as its whole
    // text, so its value may be empty ("feed.url=") or contain another '=' ("web.link=...?a=b").
    const GoodCase cases[] = {
        {{"--headless"}, [](CommandLine& c) { c.headless = true; }},
        {{"--bot"}, [](CommandLine& c) { c.bot = true; }},
        {{"--realtime"}, [](CommandLine& c) { c.realtime = true; }},
        {{"--help"}, [](CommandLine& c) { c.help = true; }},
        {{"-h"}, [](CommandLine& c) { c.help = true; }},
        {{"--version"}, [](CommandLine& c) { c.version = true; }},
        {{"--scene", "demo"}, [](CommandLine& c) { c.scene = "demo"; }},
        {{"--frames", "0"}, [](CommandLine& c) { c.frames = 0; }},
        {{"--frames", "300"}, [](CommandLine& c) { c.frames = 300; }},
        {{"--seconds", "30.5"}, [](CommandLine& c) { c.seconds = 30.5; }},
        {{"--seconds", "1e-3"}, [](CommandLine& c) { c.seconds = 0.001; }},
        {{"--dt", "0.02"}, [](CommandLine& c) { c.dt = 0.02; }},
        {{"--dt", "1"}, [](CommandLine& c) { c.dt = 1.0; }},
        {{"--seed", "0"}, [](CommandLine& c) { c.seed = 0; }},
        {{"--roads", "250"}, [](CommandLine& c) { c.roads = 250; }},
        {{"--seed", "18446744073709551615"}, [](CommandLine& c) { c.seed = 18446744073709551615ull; }},
        {{"--data-dir", "/tmp/skyrig data"}, [](CommandLine& c) { c.dataDir = "/tmp/skyrig data"; }},
        {{"--screenshot", "shot.png"}, [](CommandLine& c) { c.screenshot = "shot.png"; }},
        {{"--set", "window.width=800"}, [](CommandLine& c) { c.settings = {"window.width=800"}; }},
        {{"--set", "feed.url="}, [](CommandLine& c) { c.settings = {"feed.url="}; }},
        {{"--set", "web.link=https://example.org/?a=b"},
         [](CommandLine& c) { c.settings = {"web.link=https://example.org/?a=b"}; }},
        // Repeated: the last value wins; every --set is kept, in order.
        {{"--seed", "3", "--seed", "4"}, [](CommandLine& c) { c.seed = 4; }},
        {{"--scene", "demo", "--scene", "main"}, [](CommandLine& c) { c.scene = "main"; }},
        {{"--set", "a=1", "--set", "b=2", "--set", "a=3"}, [](CommandLine& c) { c.settings = {"a=1", "b=2", "a=3"}; }},
        {{"--headless", "--bot", "--seconds", "20", "--seed", "7", "--dt", "0.05", "--scene", "main", "--data-dir",
          "d", "--set", "window.vsync=false", "--frames", "9"},
         [](CommandLine& c) {
             // Frames and seconds are given together here, and neither may displace the other.
             c.headless = c.bot = true;
             c.seconds = 20;
             c.seed = 7;
             c.dt = 0.05;
             c.scene = "main";
             c.dataDir = "d";
             c.settings = {"window.vsync=false"};
             c.frames = 9;
         }},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(shown(c.args));
        Parsed p = parse(c.args);
        // Must be fatal, because the line is dereferenced below; the first refused case therefore
        // ends the whole test.
        ASSERT_TRUE(p.line) << p.error;
        CommandLine want;
        c.sets(want);
        expectSame(*p.line, want);
    }
}

// A list that must be refused, with the exact message, without the "skyrig: " in front of it.
struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(CommandLineTest, ABadArgumentIsRefusedWithWhatIsWrong) {
    // Each message is shared by the rows that break the same rule, so a change of wording is made
    // once here.
    const std::string frames = "--frames needs a whole number >= 0";
    const std::string seconds = "--seconds needs a number > 0";
    const std::string dt = "--dt needs a number in (0, 1]";
    const std::string seed = "--seed needs a whole number >= 0";
    const std::string set = "--set needs KEY=VALUE";
    const std::string roads = "--roads needs a whole number >= 1";
    // Numbers must be read to their last character, so "12x" and "5s" are refused, and whole
    // numbers take neither "5.0" nor "1e3". The seed 18446744073709551616 is one past the largest
    // 64-bit value. "nan" needs care because every ordered comparison with it is false: a test for
    // value <= 0 alone would let it through. For --set the key may not be empty ("=800"), though
    // the value may.
    const BadCase cases[] = {
        {{"--fly"}, "unknown option --fly"},
        {{"-x"}, "unknown option -x"},
        {{"demo"}, "unknown option demo"},
        {{"--Headless"}, "unknown option --Headless"},
        {{"--frames=5"}, "unknown option --frames=5"},
        // An option that takes a value, last on the line.
        {{"--scene"}, "--scene needs a value"},
        {{"--frames"}, "--frames needs a value"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--dt"}, "--dt needs a value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--headless", "--set"}, "--set needs a value"},
        // Values out of their range or not numbers at all.
        {{"--roads"}, "--roads needs a value"},
        {{"--roads", "0"}, roads},
        {{"--roads", "-3"}, roads},
        {{"--roads", "2.5"}, roads},
        {{"--frames", "-1"}, frames},
        {{"--frames", "abc"}, frames},
        {{"--frames", "5.0"}, frames},
        {{"--frames", "1e3"}, frames},
        {{"--frames", "12x"}, frames},
        {{"--frames", ""}, frames},
        {{"--frames", "99999999999999999999"}, frames},
        {{"--seconds", "0"}, seconds},
        {{"--seconds", "-2"}, seconds},
        {{"--seconds", "5s"}, seconds},
        {{"--seconds", ""}, seconds},
        {{"--seconds", "nan"}, seconds},
        {{"--seconds", "inf"}, seconds},
        {{"--seconds", "1e999"}, seconds},
        {{"--dt", "0"}, dt},
        {{"--dt", "-0.01"}, dt},
        {{"--dt", "1.5"}, dt},
        {{"--dt", "1/60"}, dt},
        {{"--dt", "nan"}, dt},
        {{"--dt", "-nan"}, dt},
        {{"--seed", "-1"}, seed},
        {{"--seed", "1.5"}, seed},
        {{"--seed", "seven"}, seed},
        {{"--seed", ""}, seed},
        {{"--seed", "18446744073709551616"}, seed},
        {{"--set", "window.width"}, set},
        {{"--set", ""}, set},
        {{"--set", "=800"}, set},
        // The first bad argument is the one named; good ones before it do not help.
        {{"--headless", "--dt", "2", "--fly"}, dt},
        {{"--fly", "--frames", "x"}, "unknown option --fly"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(shown(c.args));
        Parsed p = parse(c.args);
        // No partly filled line may come back, even when good options stood before the bad one.
        EXPECT_FALSE(p.line);
        EXPECT_EQ(p.error, c.error);
    }
}

TEST(CommandLineTest, TheUsageNamesEveryOption) {
    // Searched for substrings only, so the order, spacing and descriptions in the text may change
    // freely, but an option and its placeholder must stay together as written here.
    const std::string usage = engine::usageText();
    for (const char* option : {"--headless", "--scene NAME", "--frames N", "--seconds S", "--dt S", "--seed S", "--bot",
                               "--data-dir DIR", "--screenshot FILE", "--set KEY=VALUE", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// Either --bot or --player makes the run play one game; a headless run with neither does not.
// --bot leaves player empty, so code that needs to know who plays has to look at both fields.
TEST(CommandLineTest, ThePlayerOfAHeadlessGame) {
    struct Case {
        std::vector<std::string> args;
        bool bot;
        std::string player;
        bool playsOneGame;
    } cases[] = {
        {{"--headless", "--scene", "demo"}, false, "", false},
        {{"--headless", "--bot"}, true, "", true},
        {{"--headless", "--player", "idle", "--seed", "4"}, false, "idle", true},
        {{"--headless", "--player", "random", "--data-dir", "/tmp/x"}, false, "random", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.args));
        Parsed p = parse(c.args);
        ASSERT_TRUE(p.line) << p.error;
        EXPECT_EQ(p.line->bot, c.bot);
        EXPECT_EQ(p.line->player, c.player);
        EXPECT_EQ(p.line->playsOneGame(), c.playsOneGame);
    }
}

// "bot" is no kind for --player, although --bot exists. Naming two players is refused with the
// same message in either order, so the check cannot depend on which option came first.
TEST(CommandLineTest, UnknownPlayerKindsAndTwoPlayersAreTurnedAway) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--player", "bot"}, "--player needs idle or random"},
        {{"--player"}, "--player needs a value"},
        {{"--bot", "--player", "idle"}, "--bot and --player each name the player: give one"},
        {{"--player", "random", "--bot"}, "--bot and --player each name the player: give one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.args));
        Parsed p = parse(c.args);
        EXPECT_FALSE(p.line);
        EXPECT_EQ(p.error, c.error);
    }
}

}  // namespace
