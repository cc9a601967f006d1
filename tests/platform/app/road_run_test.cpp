// The road run mode, as a player's machine runs it: the skyrig executable, one process after
// another in one data folder. Each run's lines add up with the one before: the coins a game
// earns are spent in the menu, the bought aircraft is flown next time, and nothing is lost
// between processes.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/whole_game.h"

namespace {

// The words "key=value" of a line, by key.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        if (auto eq = word.find('='); eq != std::string::npos) out[word.substr(0, eq)] = word.substr(eq + 1);
    return out;
}

// Standard output of one run, line by line.
std::vector<std::string> run(const std::string& args) {
    testing_support::expectWholeGameLabel();
    const std::string command = std::string(SKYRIG_SKYRIG_EXE) + " " + args + " 2>/dev/null";
    std::vector<std::string> lines;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return lines;
    char buf[1024];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string l(buf);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        lines.push_back(l);
    }
    ::pclose(p);
    return lines;
}

// Runs that share no folder, played side by side; their lines in the order given.
std::vector<std::vector<std::string>> runSideBySide(const std::vector<std::string>& argsOfEach) {
    std::vector<std::future<std::vector<std::string>>> running;
    for (const std::string& args : argsOfEach) running.push_back(std::async(std::launch::async, run, args));
    std::vector<std::vector<std::string>> out;
    for (auto& r : running) out.push_back(r.get());
    return out;
}

int number(const std::map<std::string, std::string>& f, const char* key) { return std::stoi(f.at(key)); }

TEST(RoadRunTest, RunsInOneFolderAddUp) {
    testing_support::TempDir data("skyrig-road");
    const int prices[] = {0, 0, 900, 1200, 1500, 1800, 2000};
    int balance = 0;
    std::string unlocked = "1";
    int expectedPlane = 1;
    bool bought = false;
    for (int r = 0; r < 10; ++r) {
        const auto lines = run("--headless --bot --road --seed 7 --data-dir " + data.path().string());
        ASSERT_EQ(lines.size(), 2u) << "run " << r;
        ASSERT_EQ(lines[0].rfind("result seed=7 ", 0), 0u) << lines[0];
        ASSERT_EQ(lines[1].rfind("road seed=7 ", 0), 0u) << lines[1];
        const auto game = fields(lines[0]);
        const auto road = fields(lines[1]);
        // The first launch flies the tutorial on its way to the game, and only the first.
        EXPECT_EQ(road.at("scenes"), r == 0 ? "Opening>Menu>Tutorial>main>Menu" : "Opening>Menu>main>Menu");
        EXPECT_EQ(road.at("games"), "1");
        EXPECT_EQ(road.at("tut"), "1");
        // The dearest aircraft owned when the run began is the one flown.
        EXPECT_EQ(number(road, "plane"), expectedPlane) << lines[1];
        // The game's coins are the road's, and reach the balance before anything is spent.
        EXPECT_EQ(road.at("coins"), game.at("coins"));
        EXPECT_EQ(number(game, "balance"), balance + number(game, "coins")) << lines[0];
        const int spent = number(road, "spent");
        const int rewarded = number(road, "rewarded");
        EXPECT_TRUE(rewarded == 0 || rewarded == 200) << lines[1];
        EXPECT_EQ(number(road, "balance"), number(game, "balance") + rewarded - spent);
        EXPECT_GE(number(road, "balance"), 0);
        // The cheapest aircraft not yet owned is the next one up; it is bought when the balance
        // after the game holds its price (one purchase a visit), and only then.
        const int next = static_cast<int>(unlocked.size() / 2) + 2;
        if (next <= 6) {
            EXPECT_EQ(spent > 0, number(game, "balance") + rewarded >= prices[next]) << lines[0] << " / " << lines[1];
        }
        if (spent > 0) {
            EXPECT_EQ(spent, prices[next]);
            unlocked += "," + std::to_string(next);
            expectedPlane = next;
            bought = true;
        }
        EXPECT_EQ(road.at("unlocked"), unlocked);
        balance = number(road, "balance");
    }
    EXPECT_TRUE(bought) << "ten games bought nothing: " << balance << " coins";
}

TEST(RoadRunTest, ASkippedTutorialIsDoneAsWell) {
    testing_support::TempDir data("skyrig-road-skip");
    for (const char* expected : {"Opening>Menu>Tutorial>main>Menu", "Opening>Menu>main>Menu"}) {
        const auto lines = run("--headless --bot --road --skip-tutorial --seed 4 --data-dir " + data.path().string());
        ASSERT_EQ(lines.size(), 2u);
        const auto road = fields(lines[1]);
        EXPECT_EQ(road.at("scenes"), expected);
        EXPECT_EQ(road.at("tut"), "1");
    }
}

// At game over the bot watches the rewarded video when one is ready: 200 coins onto the
// balance the game left, or nothing when no video filled or it was closed early.
TEST(RoadRunTest, AWatchedVideoAddsTwoHundredToTheBalance) {
    struct Case {
        const char* settings;
        int rewarded;
    };
    const Case cases[] = {Case{"--set ads.fillRate=1", 200}, Case{"--set ads.fillRate=0", 0},
                          Case{"--set ads.fillRate=1 --set ads.closeEarly=true", 0}};
    // Each case in a folder of its own, all played at once.
    std::deque<testing_support::TempDir> folders;
    std::vector<std::string> args;
    for (const Case& c : cases) {
        folders.emplace_back("skyrig-road-ads");
        args.push_back(std::string("--headless --bot --road --seed 7 ") + c.settings + " --data-dir " +
                       folders.back().path().string());
    }
    const auto runs = runSideBySide(args);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.settings);
        const auto& lines = runs[i];
        ASSERT_EQ(lines.size(), 2u);
        const auto game = fields(lines[0]);
        const auto road = fields(lines[1]);
        EXPECT_EQ(number(road, "rewarded"), c.rewarded) << lines[1];
        EXPECT_EQ(number(road, "coins"), number(game, "coins"));
        EXPECT_EQ(number(road, "balance"), number(game, "balance") + c.rewarded - number(road, "spent"));
    }
}

TEST(RoadRunTest, TheSameSeedAndFolderStatePlayTheSameRoad) {
    testing_support::TempDir a("skyrig-road-a"), b("skyrig-road-b");
    const auto runs = runSideBySide({"--headless --bot --road --seed 3 --data-dir " + a.path().string(),
                                     "--headless --bot --road --seed 3 --data-dir " + b.path().string()});
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

// Roads one after another in one run (a soak) go on from the menu after each purchase, and add
// up as the same roads in runs of their own would: the games' coins, less what was bought.
TEST(RoadRunTest, SeveralRoadsInOneRunGoOnFromTheMenu) {
    testing_support::TempDir data("skyrig-roads");
    const auto lines = run("--headless --bot --road --roads 2 --seed 7 --set ads.fillRate=0 --data-dir " +
                           data.path().string());
    ASSERT_EQ(lines.size(), 3u);
    int earned = 0;
    for (int g = 0; g < 2; ++g) {
        ASSERT_EQ(lines[static_cast<std::size_t>(g)].rfind("result seed=7 ", 0), 0u) << lines[static_cast<std::size_t>(g)];
        earned += number(fields(lines[static_cast<std::size_t>(g)]), "coins");
    }
    const auto road = fields(lines[2]);
    EXPECT_EQ(road.at("scenes"), "Opening>Menu>Tutorial>main>Menu>main>Menu");
    EXPECT_EQ(road.at("games"), "2");
    EXPECT_EQ(number(road, "coins"), earned);
    EXPECT_EQ(number(road, "balance"), earned - number(road, "spent"));
    // A purchase a road, as far as the coins go: after each game the cheapest aircraft not yet
    // owned, when the balance covers it.
    const int prices[] = {900, 1200, 1500, 1800, 2000};
    int balance = 0, spent = 0, owned = 0;
    for (int g = 0; g < 2; ++g) {
        balance += number(fields(lines[static_cast<std::size_t>(g)]), "coins");
        if (owned < 5 && balance >= prices[owned]) {
            balance -= prices[owned];
            spent += prices[owned++];
        }
    }
    EXPECT_EQ(number(road, "spent"), spent) << lines[2];
    EXPECT_GT(spent, 0) << "the two games together earn the first aircraft: " << lines[2];
}

}  // namespace
