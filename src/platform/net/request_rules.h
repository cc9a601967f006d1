#pragma once
// The rules every web client keeps, whatever carries its requests (libcurl natively, the
// browser's fetch on the web): only http and https go out, a request's limits never exceed the
// client's ceiling, a body over its cap is an error and no body, and bundled:// names a file of
// the game's promotion folder, read with the same cap.
#include <cstddef>
#include <string>

#include "platform/net/http_client.h"
#include "platform/net/web_request.h"

namespace engine {

// http:// or https:// at the start (as the address is given: schemes are matched exactly).
bool isWebAddress(const std::string& url);
// Each limit of `asked`, lowered to the ceiling's where the ceiling is lower.
WebLimits cappedBy(const WebLimits& asked, const WebLimits& ceiling);
// The error text of a body over `maxBytes`.
std::string tooLargeError(const std::string& url, std::size_t maxBytes);
// The result of an address that is neither http(s) nor bundled: not answered, with the reason.
WebResult refusedAddress(const std::string& url);

}  // namespace engine
