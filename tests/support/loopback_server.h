#pragma once
// An HTTP server on 127.0.0.1 at a free port, for tests of the web client: answers are set per
// path before requests are made. Stopped and joined when it goes.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackServer {
public:
    LoopbackServer() {
        server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard lock(mutex_);
            paths_.push_back(req.path);
        });
        // One request a connection, so stopping never waits out a client's kept-alive one.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void answer(const std::string& path, int status, std::string body, std::string type = "application/octet-stream") {
        server_.Get(path, [status, body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, type.c_str());
        });
    }
    // A 302 to `location` (a path of this server or any address).
    void redirect(const std::string& path, std::string location) {
        server_.Get(path, [location = std::move(location)](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(location);
        });
    }
    // A chunked body with no announced length, `piece` bytes at a time, until the client goes
    // or `total` bytes were sent. `gone` is set when a write finds the client gone.
    void stream(const std::string& path, std::size_t piece, std::size_t total, std::chrono::milliseconds pause,
                std::shared_ptr<std::atomic<bool>> gone = nullptr) {
        server_.Get(path, [=](const httplib::Request&, httplib::Response& res) {
            auto sent = std::make_shared<std::size_t>(0);
            res.set_chunked_content_provider("application/octet-stream", [=](std::size_t, httplib::DataSink& sink) {
                if (*sent >= total) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(pause);
                const std::string chunk(piece, 'x');
                if (!sink.is_writable() || !sink.write(chunk.data(), chunk.size())) {
                    if (gone) *gone = true;
                    return false;
                }
                *sent += piece;
                return true;
            });
        });
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    // The paths asked for so far, in the order they were answered.
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A loopback port that takes connections (the kernel completes them) and never says a word.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// An address on loopback where nothing listens: a port that was free a moment ago (bound,
// never listened on, closed).
inline std::string closedLoopbackUrl() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
}

}  // namespace testing_support
