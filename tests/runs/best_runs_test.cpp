// The best run of each aircraft and course: kept when a finished game beats it, in a file of its
// own in the data folder's runs/, replaced whole; a game not finished, or one that does not beat
// the kept one, leaves it; a kept file that cannot be read is passed over; only the newest files
// stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/replay/run_file.h"
#include "platform/storage/data_folder.h"
#include "runs/best_runs.h"
#include "support/temp_dir.h"

namespace {

using Skyrig::BestRuns;

class BestRunsTest : public ::testing::Test {
protected:
    testing_support::TempDir dir_{"skyrig-best-runs"};
    engine::DataFolder folder_{dir_.path()};
    engine::Installed<engine::DataFolder> installed_{&folder_};

    static engine::RunHeader header(int aircraft, const std::string& course, std::uint64_t seed, const std::string& result) {
        engine::RunHeader h;
        h.gameVersion = "test";
        h.scene = "main";
        h.aircraft = aircraft;
        h.course = course;
        h.seed = seed;
        h.courseFingerprint = 0xabc;
        h.result = result;
        return h;
    }
    static bool keep(const engine::RunHeader& h) {
        engine::FrameEncoder none(h.input, h.screen);
        return BestRuns::keep(h, engine::encodeRun(h, none.block(), 0));
    }
    static std::string keptLine(int aircraft, const std::string& course, std::uint64_t seed) {
        auto run = BestRuns::best(aircraft, course, seed, 0xabc);
        return run ? run->header.result : "";
    }
};

TEST_F(BestRunsTest, AFinishedGameThatBeatsTheKeptOneReplacesIt) {
    engine::LogMute quiet;
    const std::string first = "result seed=7 rings=3 score=30 end=crash";
    EXPECT_TRUE(keep(header(2, "", 7, first)));
    EXPECT_EQ(keptLine(2, "", 7), first);
    // Not better: an equal score, a lower one, a game that ran out (limit) with more.
    EXPECT_FALSE(keep(header(2, "", 7, "result seed=7 rings=3 score=30 end=time")));
    EXPECT_FALSE(keep(header(2, "", 7, "result seed=7 rings=1 score=12 end=crash")));
    EXPECT_FALSE(keep(header(2, "", 7, "result seed=7 rings=9 score=90 end=limit")));
    EXPECT_EQ(keptLine(2, "", 7), first);
    const std::string better = "result seed=7 rings=5 score=51 end=time";
    EXPECT_TRUE(keep(header(2, "", 7, better)));
    EXPECT_EQ(keptLine(2, "", 7), better);
    // Each aircraft and course keeps its own: another aircraft, another seed, the daily course.
    EXPECT_EQ(keptLine(1, "", 7), "");
    EXPECT_EQ(keptLine(2, "", 8), "");
    EXPECT_TRUE(keep(header(2, "daily 2025-06-01", 99, first)));
    EXPECT_EQ(keptLine(2, "daily 2025-06-01", 99), first);
    EXPECT_EQ(keptLine(2, "", 7), better);
    // Nothing is left half written beside them.
    for (const auto& e : std::filesystem::directory_iterator(dir_.path() / "runs"))
        EXPECT_EQ(e.path().extension(), ".run") << e.path();
}

TEST_F(BestRunsTest, AKeptFileThatCannotBeReadIsPassedOverAndReplaced) {
    const auto path = BestRuns::fileFor(1, "", 3, 0xabc);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "not a run";
    engine::LogCapture logs;
    EXPECT_EQ(keptLine(1, "", 3), "");
    ASSERT_EQ(logs.textsAt(engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(logs.textsAt(engine::LogLevel::Warning)[0].find("passed over"), std::string::npos);
    EXPECT_TRUE(keep(header(1, "", 3, "result seed=3 score=1 end=crash")));
    EXPECT_EQ(keptLine(1, "", 3), "result seed=3 score=1 end=crash");
}

TEST_F(BestRunsTest, OnlyTheNewestFilesStay) {
    engine::LogMute quiet;
    const std::size_t made = BestRuns::kMaxKept + 5;
    for (std::size_t i = 0; i < made; ++i) {
        ASSERT_TRUE(keep(header(1, "", 1000 + i, "result score=1 end=crash")));
        // Each a little older than the next, as launch after launch would leave them.
        std::filesystem::last_write_time(BestRuns::fileFor(1, "", 1000 + i, 0xabc),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(made - i));
    }
    std::size_t left = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.path() / "runs")) ++left;
    EXPECT_EQ(left, BestRuns::kMaxKept);
    EXPECT_EQ(keptLine(1, "", 1000), "");                 // the oldest went
    EXPECT_NE(keptLine(1, "", 1000 + made - 1), "");      // the newest stays
}

TEST(BestRunsLineTest, TheScoreAndTheEndOfAResultLine) {
    struct Case {
        const char* line;
        int score;
        bool finished;
    };
    const Case cases[] = {
        {"result seed=1 rings=3 bonus=0 score=30 coins=300 balance=300 best=30 seconds=9.1 end=crash", 30, true},
        {"result seed=1 score=0 end=time", 0, true},
        {"result seed=1 score=12 end=limit", 12, false},
        {"result seed=1 end=limit", -1, false},
        {"result seed=1 score=x1 end=crash", -1, true},
        {"", -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BestRuns::scoreOf(c.line), c.score) << c.line;
        EXPECT_EQ(BestRuns::finished(c.line), c.finished) << c.line;
    }
}

}  // namespace
