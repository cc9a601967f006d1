// A writer killed with SIGKILL at random moments: every write that returned is in the file, and
// the file is always sound. A writer of batches leaves each batch whole or absent.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "prefs_test_util.h"
#include "support/killed_writer.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsBatch;
using engine::PrefsStore;

// The final check on figures.kills wants exactly this many, so a run that stops early fails.
constexpr int kKills = 400;

TEST(PrefsKillTest, KilledWriterLosesNoWriteThatReturned) {
    prefs_test::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    const testing_support::KilledWriter writer{
        [&](int from, const std::function<void(int)>& report) {
            auto store = PrefsStore::open(file);
            // The bound only keeps the loop finite; the process is meant to die inside it.
            for (int v = from; v < from + 1000000; ++v) {
                store->setInt("coins", v);
                // Reported after setInt has returned, never before: the other order could report a
                // value that the file does not hold yet.
                report(v);
            }
        },
        [&] {
            // Set up before the open, so that error lines logged while opening the file left by a
            // kill are caught too.
            LogCapture capture;
            auto store = PrefsStore::open(file);
            for (const auto& line : capture.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
            EXPECT_TRUE(store->savesToFile());
            // 0 stands for no value stored, as when the kill came before the first write.
            return store->getInt("coins", 0);
        }};

    testing_support::KillFigures figures;
    testing_support::killWhileWriting(file, kKills, writer, figures);
    // A fatal failure inside killWhileWriting returns only from that function, so the test has to
    // stop here itself before it reads the figures.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(figures.kills, kKills);
    EXPECT_TRUE(prefs_test::asideFiles(dir.path()).empty());
    std::printf("%d kills in %.1f s, %lld writes reported, %d kills before the first report, coins %d\n", figures.kills,
                figures.seconds, figures.reports, figures.killedBeforeAnyReport, figures.stored);
}

// Each batch moves a value between two keys and rewrites a text long enough to take pages of its
// own: a kill between the rows of one batch would leave the two keys apart, or the text of
// another value.
std::string noteFor(int v) { return std::string(5000, static_cast<char>('a' + v % 26)) + std::to_string(v); }

TEST(PrefsKillTest, KilledBatchWriterLeavesEveryBatchWholeOrAbsent) {
    prefs_test::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    const testing_support::KilledWriter writer{
        [&](int from, const std::function<void(int)>& report) {
            auto store = PrefsStore::open(file);
            for (int v = from; v < from + 1000000; ++v) {
                store->commit(PrefsBatch{}.setInt("earned", v).setString("note", noteFor(v)).setInt("spent", -v));
                report(v);
            }
        },
        [&] {
            LogCapture capture;
            auto store = PrefsStore::open(file);
            for (const auto& line : capture.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
            const int earned = store->getInt("earned", 0);
            EXPECT_EQ(store->getInt("spent", 0), -earned);
            if (earned != 0) {
                EXPECT_EQ(store->getString("note", ""), noteFor(earned));
            }
            return earned;
        }};

    testing_support::KillFigures figures;
    testing_support::killWhileWriting(file, kKills / 2, writer, figures);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(figures.kills, kKills / 2);
    std::printf("%d kills of a batch writer in %.1f s, %lld batches reported, last %d\n", figures.kills,
                figures.seconds, figures.reports, figures.stored);
}

}  // namespace
