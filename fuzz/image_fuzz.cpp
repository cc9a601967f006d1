// Fuzz target: any bytes downloaded as a picture either decode to a picture within the size
// limit whose pixel buffer matches its size, or are refused with a reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/log.h"
#include "platform/net/image_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    // A smaller limit than the game's keeps each run fast; the checks are the same code.
    auto image = engine::decodeImage(std::span<const std::uint8_t>(data, size), error, engine::DecodeLimits{.maxSide = 1024});
    if (!image) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 || image->width > 1024 || image->height > 1024) __builtin_trap();
    if (image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
        __builtin_trap();
    return 0;
}
