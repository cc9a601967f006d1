// The browser build has no libjpeg: a JPEG is still recognised, so the caller's log line says
// what it was, and its decoding fails with the reason. PNG pictures decode as everywhere.
#include "platform/net/jpeg_decoding.h"

namespace engine {

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<DecodedImage> decodeJpeg(std::span<const std::uint8_t>, std::string& error, DecodeLimits) {
    error = "JPEG pictures are not available in the browser build";
    return std::nullopt;
}

}  // namespace engine
