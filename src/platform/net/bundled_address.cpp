#include "platform/net/bundled_address.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <istream>
#include <vector>

#include "platform/core/asset_roots.h"
#include "platform/core/log.h"
#include "platform/net/request_rules.h"

namespace engine {

// rfind() from position 0 can match only at the start, so the rest of the address is not searched.
bool isBundledAddress(const std::string& url) { return url.rfind(kBundledScheme, 0) == 0; }

std::optional<std::filesystem::path> bundledFile(const std::string& url, std::string& error) {
    // The address must already have passed isBundledAddress(); substr() throws on one shorter than
    // the scheme.
    const std::string name = url.substr(std::strlen(kBundledScheme));
    // The empty test comes first because front() needs a character. Slashes are not in the allowed
    // set, so "a/b" is refused.
    const bool allowed = !name.empty() && name.size() <= 100 && name.front() != '.' &&
                         std::all_of(name.begin(), name.end(), [](unsigned char c) {
                             return std::isalnum(c) || c == '_' || c == '-' || c == '.';
                         });
    if (!allowed) {
        error = concat(url, ": not a file name of the game's promotion folder");
        return std::nullopt;
    }
    auto path = findAsset("promo/" + name);
    if (!path) error = concat(url, ": no such file in the game's promotion folder");
    return path;
}

namespace {

// Room for the file as its size says (one byte more shows it is longer), at most `cap`.
std::size_t sizeHint(const std::filesystem::path& path, std::size_t cap) {
    // With an error code file_size() does not throw; a failure gives the hint 0, and readUpTo()
    // grows its buffer from one byte.
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    return failed ? 0 : static_cast<std::size_t>(std::min<std::uintmax_t>(size, cap));
}

// At most `limit` bytes of the stream, in a buffer sized first by `hint` and grown only when the
// stream holds more than that.
std::vector<std::uint8_t> readUpTo(std::istream& in, std::size_t hint, std::size_t limit) {
    // For a hint of 5 and a limit of 11 the buffer is 6; reading 5 leaves it unfilled, which
    // proves the end without growing.
    std::vector<std::uint8_t> body(std::min(hint + 1, limit));
    std::size_t got = 0;
    for (;;) {
        in.read(reinterpret_cast<char*>(body.data() + got), static_cast<std::streamsize>(body.size() - got));
        got += static_cast<std::size_t>(in.gcount());
        // An unfilled buffer means the stream has ended or failed; a full one at the limit means
        // enough is known.
        if (got < body.size() || body.size() == limit) break;
        body.resize(std::min(2 * body.size(), limit));
    }
    body.resize(got);
    return body;
}

}  // namespace

WebResult readBundled(const std::string& url, std::size_t maxBodyBytes) {
    WebResult result;
    auto path = bundledFile(url, result.error);
    if (!path) return result;
    std::ifstream in(*path, std::ios::binary);
    std::vector<std::uint8_t> body = readUpTo(in, sizeHint(*path, maxBodyBytes), maxBodyBytes + 1);
    // Reaching the end of the file sets eof and fail but not bad, so a normal short read passes.
    if (in.bad()) {
        result.error = concat(url, ": the file cannot be read");
    } else if (body.size() > maxBodyBytes) {
        // With a cap of 100, up to 101 bytes are read: exactly 100 is accepted, 101 is refused.
        result.error = tooLargeError(url, maxBodyBytes);
    } else {
        result.answered = true;
        result.status = 200;
        result.body = std::move(body);
    }
    return result;
}

}  // namespace engine
