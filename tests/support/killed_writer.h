#pragma once
// A writer killed with SIGKILL at random moments, again and again, on one store file: for the
// kill tests of the SQLite-backed stores. Every write the writer reported as returned must be in
// the file after the kill, and the file must always be sound.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "support/sqlite_files.h"

namespace testing_support {

struct KilledWriter {
    // Runs in the child: opens the store on the file and writes the values from, from + 1, ...,
    // calling report(v) after the write of v returned. Only the store and write(2) are used
    // between the fork and the kill.
    std::function<void(int from, const std::function<void(int)>& report)> writeFrom;
    // Runs in the parent after each kill: opens the store and gives the value the file holds
    // (0 when none), checking what else the store promises (no error line, saving to the file).
    std::function<int()> readBack;
};

struct KillFigures {
    int kills = 0;
    long long reports = 0;
    int killedBeforeAnyReport = 0;
    int stored = 0;
    double seconds = 0;
};

namespace killed_writer_detail {

// Every value reported until the pipe closed; the last one, or `none`.
inline int lastReported(int fd, int none, int& count) {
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

inline bool waitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) == 1;
}

}  // namespace killed_writer_detail

// Kills `writer` `kills` times on `file`; each child goes on from the value the file held.
// Half the kills land at any moment from the fork on (opening included); the other half once
// the child has written at least once, so they fall among commits. Failures are gtest failures
// (check HasFatalFailure() after the call).
inline void killWhileWriting(const std::filesystem::path& file, int kills, const KilledWriter& writer,
                             KillFigures& figures) {
    using namespace killed_writer_detail;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 4000);

    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            const int reportFd = fds[1];
            writer.writeFrom(figures.stored + 1, [reportFd](int v) {
                if (write(reportFd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(2);
            });
            _exit(3);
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
        const int last = lastReported(fds[0], figures.stored, count);
        close(fds[0]);
        figures.reports += count;
        if (count == 0) ++figures.killedBeforeAnyReport;

        // A child killed before it created the file leaves nothing to check (a loaded machine
        // can be that slow in the first rounds).
        if (std::filesystem::exists(file)) {
            ASSERT_EQ(integrityCheck(file), "ok");
        } else {
            ASSERT_EQ(count, 0) << "a write was reported but there is no file";
        }
        const int got = writer.readBack();
        ASSERT_FALSE(::testing::Test::HasFailure());
        // The kill may land after a commit and before its report: one more than reported is fine.
        ASSERT_TRUE(got == last || got == last + 1) << "reported " << last << ", file holds " << got;
        figures.stored = got;
        ++figures.kills;
    }
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace testing_support
