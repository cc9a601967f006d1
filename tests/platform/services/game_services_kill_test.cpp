// The scores' file under a writer killed with SIGKILL at random moments: every score reported
// before the kill is in the file, and the file is always sound.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/log.h"
#include "platform/services/game_services_store.h"
#include "services_test_util.h"
#include "support/killed_writer.h"

namespace {
using engine::GameServicesStore;
using engine::LogCapture;
using engine::LogLevel;

constexpr int kKills = 400;

TEST(GameServicesKillTest, KilledWriterLosesNoScoreThatWasKept) {
    services_test::TempDir dir;
    const auto file = dir / "game_services.sqlite";
    const testing_support::KilledWriter writer{
        [&](int from, const std::function<void(int)>& report) {
            GameServicesStore store(file);
            for (int v = from; v < from + 1000000; ++v) {
                // Each new best changes the leaderboard's row; every tenth also moves an
                // achievement, so kills fall among commits of both tables.
                if (!store.submitScore("board", v)) _exit(4);
                if (v % 10 == 0) store.submitProgress("ach", v % 1000 / 10.0);
                report(v);
            }
        },
        [&] {
            LogCapture capture;
            GameServicesStore store(file);
            for (const auto& line : capture.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
            EXPECT_TRUE(store.savesToFile());
            return static_cast<int>(store.bestScore("board").value_or(0));
        }};

    testing_support::KillFigures figures;
    testing_support::killWhileWriting(file, kKills, writer, figures);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(figures.kills, kKills);
    EXPECT_TRUE(testing_support::asideFiles(dir.path(), "game_services.sqlite").empty());
    std::printf("%d kills in %.1f s, %lld scores reported, %d kills before the first report, best %d\n", figures.kills,
                figures.seconds, figures.reports, figures.killedBeforeAnyReport, figures.stored);
}

}  // namespace
