#pragma once
// The transfers the browser's fetch is carrying, as the page reports on them. The page's side is
// a few lines of script (fetch_http_client.cpp) that report the answer, each piece of the body
// and the end; everything the game relies on is decided here, the same as the libcurl client
// decides it: the body cap from the announced length and again as bytes arrive, an error for a
// status of 400 and up (the body kept), a dropped request ending without a result, and every
// failure a reason naming the address. Kept free of the browser so it is tested natively.
// One thread (the browser's only one).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/net/http_client.h"
#include "platform/net/web_request.h"

namespace engine {

class FetchTransfers {
public:
    enum class Failure { Network, Timeout };

    FetchTransfers() = default;
    ~FetchTransfers();
    FetchTransfers(const FetchTransfers&) = delete;
    FetchTransfers& operator=(const FetchTransfers&) = delete;

    // Takes a transfer under `limits` (already capped by the client's ceiling); its id, which
    // the page's reports name. Timeouts are the page's: the connect one until the answer, the
    // total one for the whole transfer.
    int begin(std::shared_ptr<WebTransfer> shared, const WebLimits& limits);

    // The answer's status and its announced body length (negative: none announced). False when
    // the page must stop: the request was dropped, or the announced body is over the cap (the
    // transfer is then finished).
    bool answered(int id, int status, long long announcedLength);
    // Room for the next `size` (> 0; the page skips empty pieces) bytes of the body, to be copied
    // there at once; null when the page must stop (dropped, over the cap: finished).
    std::uint8_t* reserve(int id, std::size_t size);
    // The whole body is in.
    void completed(int id);
    void failed(int id, Failure why);

    // Ends every transfer still running with `reason` (the client is going away).
    void stopAll(const std::string& reason);
    std::size_t running() const { return transfers_.size(); }
    bool holds(int id) const { return transfers_.count(id) != 0; }

private:
    struct Transfer {
        std::shared_ptr<WebTransfer> shared;
        WebLimits limits;
        WebResult result;
    };
    // The running transfer `id`, or null when it is gone. A dropped one is finished (without a
    // result) and taken away here.
    Transfer* find(int id);
    void finish(int id, WebResult result);

    std::map<int, Transfer> transfers_;
    static inline int nextId_ = 1;  // shared by every client, so an id names one transfer
};

}  // namespace engine
