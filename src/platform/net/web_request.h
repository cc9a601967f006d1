#pragma once
// One web request as its caller holds it. The transfer runs on a worker inside the net layer;
// the caller polls isDone() from the frame loop (a routine waiting a frame at a time) and then
// reads the result. Dropping the request cancels a transfer still running: nothing of it
// reaches the caller afterwards.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WebResult {
    // A server answered: status holds its status code. False for a network-level failure (no
    // such host, refused, timed out, an address that is not http or https).
    bool answered = false;
    int status = 0;
    // Why the request failed, for a log line; empty when it did not. Also set for an answer
    // that broke a limit (a body over the size cap).
    std::string error;
    std::vector<std::uint8_t> body;

    // Answered, with a status below 400 and no error.
    bool succeeded() const { return answered && status < 400 && error.empty(); }
};

// What the caller and the worker share. The worker writes the result, then sets done.
class WebTransfer {
public:
    explicit WebTransfer(std::string url) : url_(std::move(url)) {}
    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    bool isCancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    // Once, from the worker.
    void finish(WebResult result) {
        result_ = std::move(result);
        done_.store(true, std::memory_order_release);
    }
    // Only once isDone().
    const WebResult& result() const { return result_; }

private:
    std::string url_;
    WebResult result_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
};

// Results the frame loop has taken in, process-wide: a request counts once, at the first
// isDone() that answers true. The frame that takes a result in does a load's work with it (a
// document parsed, a picture decoded), so a benchmark of steady frames leaves that frame out.
inline std::atomic<std::uint64_t> deliveredWebResults{0};

class WebRequest {
public:
    explicit WebRequest(std::shared_ptr<WebTransfer> transfer) : transfer_(std::move(transfer)) {}
    ~WebRequest() {
        if (transfer_ && !transfer_->isDone()) transfer_->cancel();
    }
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return transfer_->url(); }
    bool isDone() const {
        if (!transfer_->isDone()) return false;
        if (!delivered_) {
            delivered_ = true;
            deliveredWebResults.fetch_add(1, std::memory_order_relaxed);
        }
        return true;
    }
    const WebResult& result() const { return transfer_->result(); }

private:
    std::shared_ptr<WebTransfer> transfer_;
    mutable bool delivered_ = false;
};

}  // namespace engine
