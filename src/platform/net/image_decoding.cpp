/*
 * Passes the bytes to the first decoder whose signature test matches, PNG before JPEG, and words
 * the refusal of a picture over its memory budget.
 */
#include "platform/net/image_decoding.h"

#include "platform/core/log.h"
#include "platform/net/jpeg_decoding.h"
#include "platform/net/png_decoding.h"

namespace engine {

std::optional<DecodedImage> decodeImage(std::span<const std::uint8_t> bytes, std::string& error, DecodeLimits limits) {
    if (isPng(bytes)) return decodePng(bytes, error, limits);
    if (isJpeg(bytes)) return decodeJpeg(bytes, error, limits);
    error = "neither a PNG nor a JPEG picture";
    return std::nullopt;
}

std::string overBudgetError(const char* kind, unsigned width, unsigned height, std::size_t needed,
                            std::size_t budget) {
    // Need rounds up and budget down: one byte over 8 MiB reads 8193 KiB against 8192.
    return concat(kind, " of ", width, " x ", height, " needs ", (needed + 1023) / 1024, " KiB, over the ",
                  budget / 1024, " KiB a picture may take");
}

}  // namespace engine
