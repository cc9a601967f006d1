/*
 * Chooses a decoder by the format check that matches and passes its result and error through;
 * bytes matching neither give an error.
 */
#include "platform/net/image_decoding.h"

#include "platform/net/jpeg_decoding.h"
#include "platform/net/png_decoding.h"

namespace engine {

std::optional<DecodedImage> decodeImage(std::span<const std::uint8_t> bytes, std::string& error, int maxSide) {
    if (isPng(bytes)) return decodePng(bytes, error, maxSide);
    if (isJpeg(bytes)) return decodeJpeg(bytes, error, maxSide);
    error = "neither a PNG nor a JPEG picture";
    return std::nullopt;
}

}  // namespace engine
