#pragma once
// Helpers shared by the services tests: a private temporary folder, reading a file's lines, and
// running a body in a child process that ends without any clean-up.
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

#include "support/temp_dir.h"

namespace services_test {
namespace fs = std::filesystem;

// A fresh private folder for each test, removed with everything in it.
class TempDir : public testing_support::TempDir {
public:
    TempDir() : testing_support::TempDir("skyrig-services") {}
};
using testing_support::readBytes;
using testing_support::writeBytes;

// The file's lines, without their line ends (a last line without one included).
inline std::vector<std::string> readLines(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs `body` in a forked child that ends with _exit(0) right after it, so no destructor runs:
// what the body wrote is on disk only if it was written before the call returned. True when the
// child ended normally.
inline bool runInChildWithoutCleanup(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace services_test
