#pragma once
// An HTTP server on 127.0.0.1 at a free port, for tests of the web client: answers are set per
// path before requests are made. Stopped and joined when it goes. The server library stays in
// loopback_server.cpp, out of the test files that include this.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void answer(const std::string& path, int status, std::string body, std::string type = "application/octet-stream");
    // A 302 to `location` (a path of this server or any address).
    void redirect(const std::string& path, std::string location);
    // A chunked body with no announced length, `piece` bytes at a time, until the client goes
    // or `total` bytes were sent. `gone` is set when a write finds the client gone.
    void stream(const std::string& path, std::size_t piece, std::size_t total, std::chrono::milliseconds pause,
                std::shared_ptr<std::atomic<bool>> gone = nullptr);
    std::string url(const std::string& path) const;
    int port() const;
    // The paths asked for so far, in the order they were answered.
    std::vector<std::string> paths() const;

private:
    struct Running;
    std::unique_ptr<Running> running_;
};

// A loopback port that takes connections (the kernel completes them) and never says a word.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// An address on loopback where nothing listens: a port that was free a moment ago (bound,
// never listened on, closed).
std::string closedLoopbackUrl();

}  // namespace testing_support
