/*
 * Gives tests a real HTTP server on a background thread of the test process, and bare sockets for
 * the cases where no reply comes. The constructor binds, starts the thread and waits for the
 * server to run, so url() gives a working address as soon as the object exists. Handlers
 * registered by path produce the replies, while a logger records the requested paths on the
 * server's threads; a mutex guards that list, which paths() copies out.
 */
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

namespace testing_support {

// Kept on the heap at a fixed address, since the logger and the thread hold references into it.
struct LoopbackServer::Running {
    mutable std::mutex mutex;
    std::vector<std::string> paths;
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

LoopbackServer::LoopbackServer() : running_(std::make_unique<Running>()) {
    Running& r = *running_;
    r.server.set_logger([&r](const httplib::Request& req, const httplib::Response&) {
        std::lock_guard lock(r.mutex);
        r.paths.push_back(req.path);
    });
    // One request a connection, so stopping never waits out a client's kept-alive one.
    r.server.set_keep_alive_max_count(1);
    r.port = r.server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop(), hence the thread. The wait that follows keeps a quick
    // destructor from calling stop() before the server runs.
    r.thread = std::thread([&r] { r.server.listen_after_bind(); });
    while (!r.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // Stopping first makes the listening call return; join would otherwise wait for ever.
    running_->server.stop();
    running_->thread.join();
}

void LoopbackServer::answer(const std::string& path, int status, std::string body, std::string type) {
    running_->server.Get(path, [status, body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, type.c_str());
    });
}

void LoopbackServer::redirect(const std::string& path, std::string location) {
    running_->server.Get(path, [location = std::move(location)](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(location);
    });
}

void LoopbackServer::stream(const std::string& path, std::size_t piece, std::size_t total,
                            std::chrono::milliseconds pause, std::shared_ptr<std::atomic<bool>> gone) {
    running_->server.Get(path, [=](const httplib::Request&, httplib::Response& res) {
        // The provider is called again for further pieces after the handler has returned, so its
        // copies share one count on the heap.
        auto sent = std::make_shared<std::size_t>(0);
        res.set_chunked_content_provider("application/octet-stream", [=](std::size_t, httplib::DataSink& sink) {
            // Checked before sending, so whole pieces go out and the last may overshoot: piece
            // 1000 with total 2500 sends 3000 bytes.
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

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(running_->port) + path;
}

int LoopbackServer::port() const { return running_->port; }

std::vector<std::string> LoopbackServer::paths() const {
    std::lock_guard lock(running_->mutex);
    return running_->paths;
}

SilentServer::SilentServer() {
    // The port is left 0 for bind, which lets the kernel choose; getsockname reads the choice
    // back. Nothing calls accept, so clients connect and then wait.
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

SilentServer::~SilentServer() { ::close(fd_); }

std::string closedLoopbackUrl() {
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
