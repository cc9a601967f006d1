// The browser has no libcurl: there the fetch client (fetch_http_client.h) carries web requests,
// and it is the process-wide client for callers with none installed.
#include "platform/core/locator.h"
#include "platform/net/fetch_http_client.h"

namespace engine {

namespace Web {
HttpClient& client() {
    static FetchHttpClient fallback;
    HttpClient* installed = Locator<HttpClient>::current();
    return installed ? *installed : fallback;
}
}  // namespace Web

}  // namespace engine
