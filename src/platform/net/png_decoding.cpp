/*
 * Decodes a PNG held in memory to tightly packed RGBA, 8 bits a channel, in two steps: the header
 * is read and its size checked first, and only then is the pixel buffer allocated and filled.
 * Failures return nothing and put the reason in `error`.
 */
#include "platform/net/png_decoding.h"

#include <png.h>

#include "platform/core/log.h"

namespace engine {

bool isPng(std::span<const std::uint8_t> bytes) { return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0; }

std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes, std::string& error, int maxSide) {
    // libpng's simplified API keeps its own error jump inside these calls.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = concat("damaged PNG: ", image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        error = concat("PNG of ", image.width, " x ", image.height, " is over the limit of ", maxSide, " a side");
        png_image_free(&image);
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which works from it: 100 x 50 in RGBA gives 100 * 50 * 4
    // = 20000 bytes.
    image.format = PNG_FORMAT_RGBA;
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = concat("damaged PNG: ", image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // No png_image_free here: png_image_finish_read has already released libpng's state.
    return out;
}

}  // namespace engine
