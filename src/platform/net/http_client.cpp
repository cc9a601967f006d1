#include "platform/net/http_client.h"

#include "platform/core/locator.h"

#ifdef __EMSCRIPTEN__
#include "platform/net/fetch_http_client.h"
#else
#include "platform/net/curl_http_client.h"
#endif

namespace engine {

namespace Web {
HttpClient& client() {
    // The process-wide client of this platform, for callers with none installed.
#ifdef __EMSCRIPTEN__
    static FetchHttpClient fallback;
#else
    static CurlHttpClient fallback;
#endif
    HttpClient* installed = Locator<HttpClient>::current();
    return installed ? *installed : fallback;
}
}  // namespace Web

}  // namespace engine
