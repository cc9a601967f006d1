#pragma once
// The libcurl client: one worker thread drives every transfer through one multi handle and
// hands each result back through its WebTransfer, which the frame loop polls. Only http and
// https are fetched, for the address and every redirect (at most 5); the body is capped by
// WebLimits, from the announced length and again as it arrives; a dropped request is taken off
// the multi handle within one turn of the worker (at most 100 ms). bundled:// addresses are
// read by the same worker, with the same cap; libcurl itself is opened for the first web
// address (curl_library.h), so a run that reads only bundled files never loads it.
//
// `ceiling` bounds every request's times from above (tests use short ones); the client stops
// its worker when it goes, ending what is still running with an error.
#include <memory>

#include "platform/net/http_client.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(WebLimits ceiling = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::unique_ptr<WebRequest> get(const std::string& url, const WebLimits& limits = {}) override;

    struct Worker;

private:
    WebLimits ceiling_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
