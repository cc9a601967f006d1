// The browser has no libcurl. Until the page's fetch client takes web requests over, the
// client of the browser build reads the game's bundled files (the offline promotion feed and
// its pictures) at once, with the same limits, and answers every http or https request with an
// error that says why, so the game goes on as it does offline.
#include "platform/net/curl_http_client.h"

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/net/bundled_address.h"

namespace engine {

struct CurlHttpClient::Worker {};

CurlHttpClient::CurlHttpClient(WebLimits ceiling) : ceiling_(ceiling) {}

CurlHttpClient::~CurlHttpClient() = default;

std::unique_ptr<WebRequest> CurlHttpClient::get(const std::string& url, const WebLimits& limits) {
    auto shared = std::make_shared<WebTransfer>(url);
    if (isBundledAddress(url)) {
        shared->finish(readBundled(url, std::min(limits.maxBodyBytes, ceiling_.maxBodyBytes)));
    } else {
        shared->finish(WebResult{false, 0, concat(url, ": web requests are not available in the browser build"), {}});
    }
    return std::make_unique<WebRequest>(shared);
}

namespace Web {
HttpClient& client() {
    static CurlHttpClient fallback;
    HttpClient* installed = Locator<HttpClient>::current();
    return installed ? *installed : fallback;
}
}  // namespace Web

}  // namespace engine
