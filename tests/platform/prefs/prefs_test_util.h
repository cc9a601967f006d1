#pragma once
// Helpers shared by the preferences tests: a private temporary folder, file bytes, the names of
// set-aside files, an independent SQLite look at a file, and running a body in a child process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/sqlite_files.h"
#include "support/temp_dir.h"

namespace prefs_test {
namespace fs = std::filesystem;

// A fresh private folder for each test, removed with everything in it.
class TempDir : public testing_support::TempDir {
public:
    TempDir() : testing_support::TempDir("skyrig-prefs") {}
};
using testing_support::readBytes;
using testing_support::writeBytes;

// The set-aside copies of a damaged preferences file.
inline std::vector<fs::path> asideFiles(const fs::path& folder, const std::string& fileName = "prefs.sqlite") {
    return testing_support::asideFiles(folder, fileName);
}

using testing_support::integrityCheck;

// What a child process left: how it ended and what its body reported.
struct ChildResult {
    bool exited = false;
    int exitCode = -1;
    std::string report;
};

// Runs `body` in a forked child and gives back the text it returned ("" when all its checks
// held). The child ends with _exit, so no destructor or gtest machinery of the parent runs twice.
inline ChildResult runInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        std::string report;
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("exception: ") + e.what();
        } catch (...) {
            report = "unknown exception";
        }
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t n = write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0) _exit(3);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    ChildResult result;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0) {
            result.report.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    return result;
}

// Collects failed checks inside a child body: check(cond, "what") and report().
class Checks {
public:
    void check(bool ok, const std::string& what) {
        if (!ok) out_ << what << '\n';
    }
    std::string report() const { return out_.str(); }

private:
    std::ostringstream out_;
};

// Names the cases of a parameterised test after their `name` field.
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
        return param.param.name;
    }
};

}  // namespace prefs_test
