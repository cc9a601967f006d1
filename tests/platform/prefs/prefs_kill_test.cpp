// A writer killed with SIGKILL at random moments: every write that returned is in the file, and
// the file is always sound.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "prefs_test_util.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsStore;

constexpr int kKills = 400;

// The child: writes coins = from, from + 1, ... and reports each value after setInt returned.
// Only the store and write(2) are used between fork and _exit.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int from, int reportFd) {
    auto store = PrefsStore::open(file);
    for (int v = from; v < from + 1000000; ++v) {
        store->setInt("coins", v);
        if (write(reportFd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(2);
    }
    _exit(3);
}

// Reads every reported value until the pipe closes; returns the last one, or `none`.
int lastReported(int fd, int none, int& count) {
    std::string bytes;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            bytes.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    count = static_cast<int>(bytes.size() / sizeof(int));
    if (count == 0) return none;
    int v;
    std::memcpy(&v, bytes.data() + (count - 1) * sizeof(int), sizeof v);
    return v;
}

bool waitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) == 1;
}

TEST(PrefsKillTest, KilledWriterLosesNoWriteThatReturned) {
    prefs_test::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    // Half the kills land at any moment from the fork on (opening included); the other half once
    // the child has written at least once, so they fall among commits.
    std::uniform_int_distribution<int> delayUs(0, 4000);

    int stored = 0;
    int killedBeforeAnyReport = 0;
    long long totalReports = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writeUntilKilled(file, stored + 1, fds[1]);
        }
        close(fds[1]);
        if (round % 2 == 1) {
            ASSERT_TRUE(waitReadable(fds[0], 10000)) << "the child never wrote";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself, status " << status;

        int count = 0;
        const int last = lastReported(fds[0], stored, count);
        close(fds[0]);
        totalReports += count;
        if (count == 0) ++killedBeforeAnyReport;

        // A child killed before it created the file leaves nothing to check (a loaded machine
        // can be that slow in the first rounds).
        if (std::filesystem::exists(file)) {
            ASSERT_EQ(prefs_test::integrityCheck(file), "ok");
        } else {
            ASSERT_EQ(count, 0) << "a write was reported but there is no file";
        }
        LogCapture capture;
        auto store = PrefsStore::open(file);
        const int got = store->getInt("coins", 0);
        // The kill may land after a commit and before its report: one more than reported is fine.
        ASSERT_TRUE(got == last || got == last + 1) << "reported " << last << ", file holds " << got;
        for (const auto& line : capture.lines()) ASSERT_NE(line.level, LogLevel::Error) << line.text;
        ASSERT_TRUE(store->savesToFile());
        stored = got;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(prefs_test::asideFiles(dir.path()).empty());
    std::printf("%d kills in %.1f s, %lld writes reported, %d kills before the first report, coins %d\n", kKills,
                seconds, totalReports, killedBeforeAnyReport, stored);
}

}  // namespace
