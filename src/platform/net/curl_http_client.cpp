#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

#include "platform/core/locator.h"
#include "platform/core/log.h"

namespace engine {

namespace {

struct Transfer {
    std::shared_ptr<WebTransfer> shared;
    WebLimits limits;
    WebResult result;
    bool overCap = false;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.result.body.size() + n > t.limits.maxBodyBytes) {
        t.overCap = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t.result.body.insert(t.result.body.end(), data, data + n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->shared->isCancelled() ? 1 : 0;
}

bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

void run(Transfer t) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        t.result.error = "the web client could not start";
        t.shared->finish(std::move(t.result));
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string& url = t.shared->url();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, t.limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, t.limits.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    t.result.status = static_cast<int>(status);
    t.result.answered = status != 0;
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        t.result.error = concat(url, ": the answer is larger than ", t.limits.maxBodyBytes, " bytes");
        t.result.body.clear();
    } else if (code != CURLE_OK) {
        t.result.error = concat(url, ": ", errorText[0] ? errorText : curl_easy_strerror(code));
    } else if (status >= 400) {
        t.result.error = concat(url, ": HTTP ", status);
    }
    t.shared->finish(std::move(t.result));
}

std::once_flag g_curlStarted;

}  // namespace

std::unique_ptr<WebRequest> CurlHttpClient::get(const std::string& url, const WebLimits& limits) {
    auto shared = std::make_shared<WebTransfer>(url);
    auto request = std::make_unique<WebRequest>(shared);
    if (!isWebAddress(url)) {
        WebResult r;
        r.error = concat(url, ": only http and https addresses are fetched");
        shared->finish(std::move(r));
        return request;
    }
    std::call_once(g_curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The worker keeps the shared part alive; a cancelled request only waits for it to stop.
    std::thread(run, Transfer{shared, limits, {}, false}).detach();
    return request;
}

namespace Web {
HttpClient& client() {
    static CurlHttpClient fallback;
    HttpClient* installed = Locator<HttpClient>::current();
    return installed ? *installed : fallback;
}
}  // namespace Web

}  // namespace engine
