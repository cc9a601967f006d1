#pragma once
// PNG files of RGBA pixels (libpng): screenshots of the window, and sprites read from the
// asset folders.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// 8-bit RGBA pixels, rows from the top of the picture.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at x from the left and y from the TOP; out of range reads transparent black.
    Color at(int x, int y) const;
};

// Writes the image; false (after an error line naming the file) when it cannot.
bool writePng(const std::string& path, const PixelImage& image);
// Reads any PNG as 8-bit RGBA. Empty (after an error line) when the file is missing, not a
// PNG, or larger than kMaxPngSide on a side.
inline constexpr int kMaxPngSide = 8192;
std::optional<PixelImage> readPng(const std::string& path);

}  // namespace engine
