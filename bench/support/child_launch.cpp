/*
 * Spawns a program, collects what it prints until its output closes, waits for it to end, and
 * picks numbers out of the text. The time to a first frame is the clock value the child printed
 * minus the one read here just before the spawn.
 */
#include "support/child_launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/steady_figures.h"

extern char** environ;

namespace bench_support {

std::string runProgram(const std::string& program, const std::vector<std::string>& args, long long* launchedNs) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must stay unchanged until the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const long long launched = steadyNs();
    if (launchedNs) *launchedNs = launched;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or the read loop would never see the end of
    // the output.
    close(out[1]);
    std::string text;
    char buffer[256];
    // Reading comes before waiting: a child blocked on a full pipe would never exit.
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    if (spawned != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    return text;
}

// Looking for "cpu_ms_per_frame" in "main_cpu_ms_per_frame=3 cpu_ms_per_frame=5" skips the first
// hit, which follows an underscore, and returns 5.
double valueIn(const std::string& text, const std::string& key) {
    // The key as a whole word: "cpu_ms_per_frame" is not the end of "main_cpu_ms_per_frame".
    for (auto p = text.find(key + "="); p != std::string::npos; p = text.find(key + "=", p + 1))
        if (p == 0 || text[p - 1] == ' ' || text[p - 1] == '\n') return std::stod(text.substr(p + key.size() + 1));
    return -1;
}

double timeToFirstFrame(const std::string& program, const std::vector<std::string>& args, double* frame) {
    long long launched = 0;
    const std::string text = runProgram(program, args, &launched);
    const auto p = text.find("first_frame_ns=");
    if (p == std::string::npos) return -1;
    if (frame) *frame = valueIn(text, "frame");
    // The 15 skips the key and its equals sign; a difference of 250,000,000 ns gives 250.
    return static_cast<double>(std::stoll(text.substr(p + 15)) - launched) / 1e6;
}

}  // namespace bench_support
