#pragma once
// The libcurl client: each request runs on a worker thread of its own and finishes its
// transfer there. Only http and https are allowed, for the address and every redirect (at most
// 5); the body is capped by WebLimits, from the announced length and again as it arrives; a
// cancelled request stops at libcurl's next progress call.
#include "platform/net/http_client.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    std::unique_ptr<WebRequest> get(const std::string& url, const WebLimits& limits = {}) override;
};

}  // namespace engine
