#include "platform/net/curl_http_client.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/net/bundled_address.h"
#include "platform/net/curl_library.h"
#include "platform/net/request_rules.h"

namespace engine {

namespace {

struct Transfer {
    std::shared_ptr<WebTransfer> shared;
    WebLimits limits;
    WebResult result;
    bool overCap = false;
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n > t.limits.maxBodyBytes - t.result.body.size()) {
        t.overCap = true;
        return CURL_WRITEFUNC_ERROR;  // libcurl ends the transfer with a write error
    }
    t.result.body.insert(t.result.body.end(), data, data + n);
    return n;
}

std::string tooLarge(const Transfer& t) { return tooLargeError(t.shared->url(), t.limits.maxBodyBytes); }

}  // namespace

// The worker waits on `wake` until libcurl is open, then in the multi handle's poll, which
// curl_multi_wakeup ends early.
struct CurlHttpClient::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::unique_ptr<Transfer>> queued;
    // The transfers taken from `queued` in one turn; the two lists swap, keeping their storage.
    std::vector<std::unique_ptr<Transfer>> arrived;
    bool stopping = false;
    const CurlLibrary* curl = nullptr;  // opened by the worker for its first web address
    CURLM* multi = nullptr;             // set with `curl`, under the mutex
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::thread thread;

    Worker() : thread([this] { loop(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wakeUp();
        thread.join();
        for (auto& [easy, t] : running) end(*t, concat(t->shared->url(), ": the web client stopped"));
        for (auto& t : queued) t->shared->finish(WebResult{false, 0, concat(t->shared->url(), ": the web client stopped"), {}});
        if (multi) curl->multiCleanup(multi);
    }

    void add(std::unique_ptr<Transfer> t) {
        {
            std::lock_guard lock(mutex);
            queued.push_back(std::move(t));
        }
        wakeUp();
    }

    void wakeUp() {
        CURLM* polling = nullptr;
        {
            std::lock_guard lock(mutex);
            polling = multi;
        }
        if (polling) curl->multiWakeup(polling);
        else wake.notify_one();
    }

    // libcurl and the multi handle, on the first web address; false when they cannot start.
    bool openCurl() {
        if (multi) return true;
        const CurlLibrary* library = CurlLibrary::get();
        CURLM* handle = library ? library->multiInit() : nullptr;
        if (!handle) return false;
        std::lock_guard lock(mutex);
        curl = library;
        multi = handle;
        return true;
    }

    void start(std::unique_ptr<Transfer> t) {
        if (isBundledAddress(t->shared->url())) {
            t->shared->finish(readBundled(t->shared->url(), t->limits.maxBodyBytes));
            return;
        }
        CURL* easy = openCurl() ? curl->easyInit() : nullptr;
        if (!easy) {
            t->shared->finish(WebResult{false, 0, concat(t->shared->url(), ": the web client could not start"), {}});
            return;
        }
        t->easy = easy;
        curl->easySetopt(easy, CURLOPT_URL, t->shared->url().c_str());
        curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl->easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t->limits.connectTimeoutMs);
        curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, t->limits.totalTimeoutMs);
        curl->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limits.maxBodyBytes));
        curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        curl->easySetopt(easy, CURLOPT_WRITEDATA, t.get());
        curl->easySetopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
        curl->multiAddHandle(multi, easy);
        running.emplace(easy, std::move(t));
    }

    // Takes the transfer off the multi handle and frees its easy handle.
    void detach(Transfer& t) {
        curl->multiRemoveHandle(multi, t.easy);
        curl->easyCleanup(t.easy);
        t.easy = nullptr;
    }

    // Takes the transfer off the multi handle; with an error text, reports it as failed.
    void end(Transfer& t, const std::string& error) {
        detach(t);
        if (!error.empty()) t.shared->finish(WebResult{t.result.answered, t.result.status, error, {}});
    }

    void complete(Transfer& t, CURLcode code) {
        long status = 0;
        curl->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.result.status = static_cast<int>(status);
        t.result.answered = status != 0;
        if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            t.result.error = tooLarge(t);
            t.result.body.clear();
        } else if (code != CURLE_OK) {
            t.result.error = concat(t.shared->url(), ": ", t.errorText[0] ? t.errorText : curl->easyStrerror(code));
        } else if (status >= 400) {
            t.result.error = concat(t.shared->url(), ": HTTP ", status);
        }
        detach(t);
        t.shared->finish(std::move(t.result));
    }

    void loop() {
        for (;;) {
            arrived.clear();
            {
                std::unique_lock lock(mutex);
                // Before libcurl is open there is nothing to drive: wait for work.
                if (!multi) wake.wait(lock, [this] { return stopping || !queued.empty(); });
                if (stopping) return;
                arrived.swap(queued);
            }
            for (auto& t : arrived)
                if (t->shared->isCancelled()) t->shared->finish(WebResult{});
                else start(std::move(t));
            if (multi) driveTransfers();
        }
    }

    // One turn of the multi handle: progress, the finished transfers, the dropped ones, then
    // a wait of up to 100 ms for sockets or a wake-up.
    void driveTransfers() {
        int active = 0;
        curl->multiPerform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl->multiInfoRead(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            complete(*it->second, msg->data.result);
            running.erase(it);
        }
        // Dropped requests: nobody waits for them, so they end without a result.
        for (auto it = running.begin(); it != running.end();) {
            if (it->second->shared->isCancelled()) {
                end(*it->second, "");
                it->second->shared->finish(WebResult{});
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        curl->multiPoll(multi, nullptr, 0, 100, nullptr);
    }
};

CurlHttpClient::CurlHttpClient(WebLimits ceiling) : ceiling_(ceiling), worker_(std::make_unique<Worker>()) {}

CurlHttpClient::~CurlHttpClient() = default;

std::unique_ptr<WebRequest> CurlHttpClient::get(const std::string& url, const WebLimits& limits) {
    auto shared = std::make_shared<WebTransfer>(url);
    auto request = std::make_unique<WebRequest>(shared);
    if (!isWebAddress(url) && !isBundledAddress(url)) {
        shared->finish(refusedAddress(url));
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->shared = shared;
    t->limits = cappedBy(limits, ceiling_);
    worker_->add(std::move(t));
    return request;
}

}  // namespace engine

namespace engine {

namespace Web {
HttpClient& client() {
    static CurlHttpClient fallback;
    HttpClient* installed = Locator<HttpClient>::current();
    return installed ? *installed : fallback;
}
}  // namespace Web

}  // namespace engine
