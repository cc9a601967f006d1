#pragma once
// The browser's web client: each request goes through the page's fetch, streamed so the body cap
// holds as bytes arrive, and aborted by the page as soon as the request is dropped or over its
// cap (FetchTransfers decides; the page only carries). The same rules as the libcurl client
// (request_rules.h): http and https only, limits under the ceiling, bundled:// read from the
// preloaded promotion folder. Redirects are the browser's, which follows only http(s) ones.
// Built for the browser only (fetch_http_client_web.cpp).
#include <memory>

#include "platform/net/fetch_transfers.h"
#include "platform/net/http_client.h"

namespace engine {

class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(WebLimits ceiling = {});
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::unique_ptr<WebRequest> get(const std::string& url, const WebLimits& limits = {}) override;

private:
    WebLimits ceiling_;
    FetchTransfers transfers_;
};

}  // namespace engine
