#pragma once
// Pictures from downloaded bytes: PNG (libpng) and JPEG (libjpeg-turbo), told apart by their
// first bytes, never by the address's name. The size is read from the header and checked
// before any pixel is decoded, so a small file that declares a huge picture costs nothing.
//
// Decoding has a memory budget, the picture's pixels and the decoder's own buffers together,
// that fits a phone: the promotion's pictures are 128 and 256 pixels a side (64 and 256 KiB of
// pixels), so a picture that would need more than the budget is refused from its header, and
// the decoder's buffers are taken from what is left. libpng's chunk buffers come out of the same
// budget, and it keeps at most a few dozen ancillary chunks: a chunk whose header claims a
// gigabyte is skipped or refuses the picture, never allocated.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// 8-bit RGBA, rows from the top.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

inline constexpr int kMaxDecodedSide = 4096;
// 8 MiB: a picture of up to about 1400 x 1400 pixels.
inline constexpr std::size_t kPictureBudgetBytes = std::size_t{8} << 20;

struct DecodeLimits {
    int maxSide = kMaxDecodedSide;                // pixels a side
    std::size_t maxBytes = kPictureBudgetBytes;  // pixels and the decoder's buffers together
};

// The picture, or nothing with the reason in `error`: neither PNG nor JPEG, damaged, larger
// than maxSide on a side, or needing more than maxBytes.
std::optional<DecodedImage> decodeImage(std::span<const std::uint8_t> bytes, std::string& error,
                                        DecodeLimits limits = {});

// The error text of a picture refused for its memory.
std::string overBudgetError(const char* kind, unsigned width, unsigned height, std::size_t needed,
                            std::size_t budget);

}  // namespace engine
