/*
 * Keeps running transfers in a map by id and turns the reports on them into WebResults. begin adds
 * an entry; the report methods look it up through find, which also ends a cancelled transfer, so a
 * dropped request goes at its next report. Status and body gather in the entry until finish hands
 * over a result and erases it. Reports for an id no longer held are ignored.
 */
#include "platform/net/fetch_transfers.h"

#include "platform/core/log.h"
#include "platform/net/request_rules.h"

namespace engine {

FetchTransfers::~FetchTransfers() { stopAll("the web client stopped"); }

int FetchTransfers::begin(std::shared_ptr<WebTransfer> shared, const WebLimits& limits) {
    const int id = nextId_++;
    transfers_.emplace(id, Transfer{std::move(shared), limits, {}});
    return id;
}

FetchTransfers::Transfer* FetchTransfers::find(int id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return nullptr;
    if (it->second.shared->isCancelled()) {
        // Nobody waits for it: it ends without a result.
        it->second.shared->finish(WebResult{});
        transfers_.erase(it);
        return nullptr;
    }
    return &it->second;
}

// Erases the entry, so a pointer from find must not be used after this call.
void FetchTransfers::finish(int id, WebResult result) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    it->second.shared->finish(std::move(result));
    transfers_.erase(it);
}

bool FetchTransfers::answered(int id, int status, long long announcedLength) {
    Transfer* t = find(id);
    if (!t) return false;
    t->result.answered = true;
    t->result.status = status;
    // The sign is tested first: -1 cast to unsigned would exceed any cap.
    if (announcedLength >= 0 && static_cast<unsigned long long>(announcedLength) > t->limits.maxBodyBytes) {
        finish(id, WebResult{true, status, tooLargeError(t->shared->url(), t->limits.maxBodyBytes), {}});
        return false;
    }
    return true;
}

std::uint8_t* FetchTransfers::reserve(int id, std::size_t size) {
    Transfer* t = find(id);
    if (!t) return nullptr;
    std::vector<std::uint8_t>& body = t->result.body;
    // Subtracting cannot wrap, as the body never grows past the cap. With a cap of 1000 and 900
    // bytes in, 100 more fit and 101 end the transfer.
    if (size > t->limits.maxBodyBytes - body.size()) {
        finish(id, WebResult{true, t->result.status, tooLargeError(t->shared->url(), t->limits.maxBodyBytes), {}});
        return nullptr;
    }
    const std::size_t at = body.size();
    body.resize(at + size);
    // Valid only until the next reserve, whose resize may move the body.
    return body.data() + at;
}

void FetchTransfers::completed(int id) {
    Transfer* t = find(id);
    if (!t) return;
    WebResult result = std::move(t->result);
    // A 404 keeps its body and gains an error ending in "HTTP 404".
    if (result.status >= 400) result.error = concat(t->shared->url(), ": HTTP ", result.status);
    finish(id, std::move(result));
}

void FetchTransfers::failed(int id, Failure why) {
    Transfer* t = find(id);
    if (!t) return;
    const std::string& url = t->shared->url();
    // The limit named depends on whether an answer came: by default 10000 ms before it, 30000 ms
    // after.
    std::string reason = why == Failure::Timeout
                             ? concat(url, ": no answer within ",
                                      t->result.answered ? t->limits.totalTimeoutMs : t->limits.connectTimeoutMs, " ms")
                             : concat(url, ": the browser could not fetch it (no connection, refused, or not allowed "
                                           "from this page)");
    finish(id, WebResult{t->result.answered, t->result.status, std::move(reason), {}});
}

void FetchTransfers::stopAll(const std::string& reason) {
    for (auto& [id, t] : transfers_) t.shared->finish(WebResult{false, 0, concat(t.shared->url(), ": ", reason), {}});
    // Emptied so that a second stopAll, such as the destructor's, finishes nothing twice.
    transfers_.clear();
}

}  // namespace engine
