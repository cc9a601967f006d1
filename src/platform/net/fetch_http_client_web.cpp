#include "platform/net/fetch_http_client.h"

#include <emscripten.h>

#include "platform/net/bundled_address.h"
#include "platform/net/request_rules.h"

#include <algorithm>
#include <vector>

namespace {
// The clients alive (the runtime's, and the process-wide fallback if one was ever asked for);
// ids are unique across them, so a report goes to the one that holds its transfer.
std::vector<engine::FetchTransfers*> g_clients;

engine::FetchTransfers* holding(int id) {
    for (auto* c : g_clients)
        if (c->holds(id)) return c;
    return nullptr;
}
}  // namespace

// The page's side of a transfer. The connect timeout runs until the answer arrives, the total one
// from the start; the body is read piece by piece, each copied into the room the game gives it.
// Credentials are never sent: the game fetches public feeds and pictures.
EM_JS(void, skyrig_fetch_start, (int id, const char* url, int connectMs, int totalMs), {
    const address = UTF8ToString(url);
    const abort = new AbortController();
    let timedOut = false;
    const expire = () => { timedOut = true; abort.abort(); };
    let headersTimer = setTimeout(expire, connectMs);
    const totalTimer = setTimeout(expire, totalMs);
    (async () => {
        try {
            const response = await fetch(address, {signal: abort.signal, credentials: "omit", redirect: "follow"});
            clearTimeout(headersTimer);
            const length = response.headers.get("content-length");
            if (!Module["_skyrig_fetch_answered"](id, response.status, length === null ? -1 : Number(length))) {
                abort.abort();
                return;
            }
            const reader = response.body.getReader();
            for (;;) {
                const piece = await reader.read();
                if (piece.done) break;
                if (piece.value.length === 0) continue;
                const at = Module["_skyrig_fetch_reserve"](id, piece.value.length);
                if (!at) {
                    abort.abort();
                    return;
                }
                HEAPU8.set(piece.value, at);
            }
            Module["_skyrig_fetch_completed"](id);
        } catch (e) {
            Module["_skyrig_fetch_failed"](id, timedOut ? 1 : 0);
        } finally {
            clearTimeout(headersTimer);
            clearTimeout(totalTimer);
        }
    })();
});

extern "C" {
EMSCRIPTEN_KEEPALIVE int skyrig_fetch_answered(int id, int status, double announcedLength) {
    auto* c = holding(id);
    return c && c->answered(id, status, static_cast<long long>(announcedLength)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE std::uint8_t* skyrig_fetch_reserve(int id, int size) {
    auto* c = holding(id);
    return c && size > 0 ? c->reserve(id, static_cast<std::size_t>(size)) : nullptr;
}
EMSCRIPTEN_KEEPALIVE void skyrig_fetch_completed(int id) {
    if (auto* c = holding(id)) c->completed(id);
}
EMSCRIPTEN_KEEPALIVE void skyrig_fetch_failed(int id, int timedOut) {
    if (auto* c = holding(id))
        c->failed(id, timedOut ? engine::FetchTransfers::Failure::Timeout : engine::FetchTransfers::Failure::Network);
}
}

namespace engine {

FetchHttpClient::FetchHttpClient(WebLimits ceiling) : ceiling_(ceiling) { g_clients.push_back(&transfers_); }

FetchHttpClient::~FetchHttpClient() {
    g_clients.erase(std::remove(g_clients.begin(), g_clients.end(), &transfers_), g_clients.end());
    transfers_.stopAll("the web client stopped");
}

std::unique_ptr<WebRequest> FetchHttpClient::get(const std::string& url, const WebLimits& limits) {
    auto shared = std::make_shared<WebTransfer>(url);
    auto request = std::make_unique<WebRequest>(shared);
    const WebLimits capped = cappedBy(limits, ceiling_);
    if (isBundledAddress(url)) {
        shared->finish(readBundled(url, capped.maxBodyBytes));
    } else if (!isWebAddress(url)) {
        shared->finish(refusedAddress(url));
    } else {
        const int id = transfers_.begin(shared, capped);
        skyrig_fetch_start(id, url.c_str(), static_cast<int>(capped.connectTimeoutMs),
                           static_cast<int>(capped.totalTimeoutMs));
    }
    return request;
}

}  // namespace engine
