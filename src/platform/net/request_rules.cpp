#include "platform/net/request_rules.h"

#include <algorithm>
#include <fstream>

#include "platform/core/log.h"
#include "platform/net/bundled_address.h"

namespace engine {

bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

WebLimits cappedBy(const WebLimits& asked, const WebLimits& ceiling) {
    WebLimits l = asked;
    l.connectTimeoutMs = std::min(asked.connectTimeoutMs, ceiling.connectTimeoutMs);
    l.totalTimeoutMs = std::min(asked.totalTimeoutMs, ceiling.totalTimeoutMs);
    l.maxBodyBytes = std::min(asked.maxBodyBytes, ceiling.maxBodyBytes);
    return l;
}

std::string tooLargeError(const std::string& url, std::size_t maxBytes) {
    return concat(url, ": the answer is larger than ", maxBytes, " bytes");
}

WebResult refusedAddress(const std::string& url) {
    return WebResult{false, 0, concat(url, ": only http and https addresses are fetched"), {}};
}

WebResult readBundled(const std::string& url, std::size_t maxBytes) {
    WebResult result;
    auto path = bundledFile(url, result.error);
    if (!path) return result;
    std::ifstream in(*path, std::ios::binary);
    std::vector<std::uint8_t> body(maxBytes + 1);
    in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size()));
    body.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        result.error = concat(url, ": the file cannot be read");
    } else if (body.size() > maxBytes) {
        result.error = tooLargeError(url, maxBytes);
    } else {
        result.answered = true;
        result.status = 200;
        result.body = std::move(body);
    }
    return result;
}

}  // namespace engine
