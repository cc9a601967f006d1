#pragma once
// Web requests: GET of an http or https address, with bounded time and size. The client is an
// interface so tests can answer requests themselves; the application installs the libcurl
// one (curl_http_client.h).
//
// One other kind of address is read: `bundled://NAME`, a file directly in the game's own
// assets/promo folder (the offline promotion feed and its pictures). It goes through the same
// request, limits and completion as a download; nothing else on disk can be named.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/web_request.h"

namespace engine {

struct WebLimits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    // Enforced while the body arrives: the transfer stops at the first byte over it.
    std::size_t maxBodyBytes = 8u << 20;

    // A JSON document such as the promotion feed: 1 MiB.
    static WebLimits document() {
        WebLimits l;
        l.maxBodyBytes = 1u << 20;
        return l;
    }
    // A picture to decode: 8 MiB.
    static WebLimits picture() { return WebLimits{}; }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts a GET of `url`. Never blocks and never throws: every failure arrives as the
    // request's result.
    virtual std::unique_ptr<WebRequest> get(const std::string& url, const WebLimits& limits = {}) = 0;
};

// The client the game uses: the one installed (Installed<HttpClient>), else a process-wide
// libcurl client.
namespace Web {
HttpClient& client();
}  // namespace Web

}  // namespace engine
