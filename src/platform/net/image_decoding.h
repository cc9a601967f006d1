#pragma once
// Pictures from downloaded bytes: PNG (libpng) and JPEG (libjpeg-turbo), told apart by their
// first bytes, never by the address's name. The size is read from the header and checked
// before any pixel is decoded, so a small file that declares a huge picture costs nothing.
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

// The picture, or nothing with the reason in `error`: neither PNG nor JPEG, damaged, or
// larger than maxSide on a side.
std::optional<DecodedImage> decodeImage(std::span<const std::uint8_t> bytes, std::string& error,
                                        int maxSide = kMaxDecodedSide);

}  // namespace engine
