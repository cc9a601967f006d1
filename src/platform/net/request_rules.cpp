/*
 * Stateless helpers that check an address's scheme, lower a request's limits and word the
 * failures, so that clients report them alike.
 */
#include "platform/net/request_rules.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

WebLimits cappedBy(const WebLimits& asked, const WebLimits& ceiling) {
    // Starting from a copy keeps whatever is not lowered below as asked; a timeout of 5000 under a
    // ceiling of 3000 becomes 3000.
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

}  // namespace engine
