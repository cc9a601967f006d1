/*
 * Builds the smaller levels of an image by halving repeatedly, each level made from the one before
 * rather than from the original. Colours are averaged by alpha weight and rounded in whole
 * numbers.
 */
#include "platform/render/mip_chain.h"

#include <algorithm>

namespace engine {

namespace {
PixelImage halve(const PixelImage& src) {
    PixelImage dst;
    dst.width = std::max(src.width / 2, 1);
    dst.height = std::max(src.height / 2, 1);
    dst.rgba.resize(static_cast<std::size_t>(dst.width) * static_cast<std::size_t>(dst.height) * 4);
    auto texel = [&](int x, int y) {
        // The clamp matters once a side is down to 1: column 1 of a one-texel-wide image reads
        // column 0 again.
        x = std::min(x, src.width - 1);
        y = std::min(y, src.height - 1);
        return &src.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width) + static_cast<std::size_t>(x)) * 4];
    };
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            const std::uint8_t* t[4] = {texel(2 * x, 2 * y), texel(2 * x + 1, 2 * y), texel(2 * x, 2 * y + 1),
                                        texel(2 * x + 1, 2 * y + 1)};
            // One opaque red texel among three transparent black ones gives 255 * 255 / 255 = 255
            // red, not a darkened 64, and alpha (255 + 2) / 4 = 64.
            unsigned alpha = 0, plain[3] = {0, 0, 0}, weighted[3] = {0, 0, 0};
            for (const std::uint8_t* p : t) {
                alpha += p[3];
                for (int c = 0; c < 3; ++c) {
                    plain[c] += p[c];
                    weighted[c] += static_cast<unsigned>(p[c]) * p[3];
                }
            }
            std::uint8_t* out = &dst.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(dst.width) + static_cast<std::size_t>(x)) * 4];
            // Adding half the divisor rounds to nearest. A fully transparent block has no weight
            // to divide by and takes the plain average.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(alpha > 0 ? (weighted[c] + alpha / 2) / alpha : (plain[c] + 2) / 4);
            out[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
        }
    }
    return dst;
}
}  // namespace

std::vector<PixelImage> mipChain(const PixelImage& image) {
    std::vector<PixelImage> levels;
    // halve() indexes by width and height, so the byte count must match them.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return levels;
    const PixelImage* above = &image;
    while (above->width > 1 || above->height > 1) {
        levels.push_back(halve(*above));
        // push_back may move the earlier levels, so the pointer is taken afresh. halve() has
        // finished reading the old one by then. A 4 x 2 image gives 2 x 1, then 1 x 1.
        above = &levels.back();
    }
    return levels;
}

}  // namespace engine
