#include "support/display/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace testing_support {

namespace {
// The server writes its display number once it accepts clients; a slow machine may take a while.
constexpr int kStartTimeoutMs = 15000;

std::optional<std::string> getEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void putEnv(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
}

void stopServer(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}
}  // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::start(std::string* why, int width, int height) {
    auto fail = [&](std::string reason) -> std::unique_ptr<VirtualDisplay> {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    int fds[2];
    if (pipe(fds) != 0) return fail(std::string("pipe: ") + std::strerror(errno));
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);  // the server keeps only the end it writes to

    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Its log goes nowhere: a test's output should not fill with the server's chatter.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return fail(std::string("cannot run Xvfb: ") + std::strerror(spawned));
    }

    std::string number;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, kStartTimeoutMs);
        if (ready <= 0) break;
        char buffer[32];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<std::size_t>(n));
        if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        stopServer(pid);
        return fail("Xvfb did not start (no display number within " + std::to_string(kStartTimeoutMs / 1000) + " s)");
    }
    return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(pid, ":" + number));
}

VirtualDisplay::VirtualDisplay(pid_t pid, std::string name)
    : pid_(pid),
      name_(std::move(name)),
      oldDisplay_(getEnv("DISPLAY")),
      oldSoftware_(getEnv("LIBGL_ALWAYS_SOFTWARE")),
      oldSessionBus_(getEnv("DBUS_SESSION_BUS_ADDRESS")) {
    setenv("DISPLAY", name_.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // A bare X server has no session bus. Without an address, D-Bus (which SDL's video start
    // asks) forks to launch one, and a fork in a process with threads can hang the child
    // (seen under the sanitizers, whose allocator lock another thread held at the fork).
    if (!oldSessionBus_) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

VirtualDisplay::~VirtualDisplay() {
    stopServer(pid_);
    restoreEnvironment();
}

void VirtualDisplay::restoreEnvironment() {
    putEnv("DISPLAY", oldDisplay_);
    putEnv("LIBGL_ALWAYS_SOFTWARE", oldSoftware_);
    putEnv("DBUS_SESSION_BUS_ADDRESS", oldSessionBus_);
}

}  // namespace testing_support
