// The command line's choice of who plays a headless game: the bot, a baseline player of a named
// kind, or no one; and the arguments it turns away.
#include "platform/app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::optional<engine::CommandLine> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "skyrig");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return engine::parseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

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
        SCOPED_TRACE(c.args.back());
        std::string error;
        auto cl = parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(cl->bot, c.bot);
        EXPECT_EQ(cl->player, c.player);
        EXPECT_EQ(cl->playsOneGame(), c.playsOneGame);
    }
}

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
        std::string error;
        EXPECT_FALSE(parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
