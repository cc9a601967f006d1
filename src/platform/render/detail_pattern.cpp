#include "platform/render/detail_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {
// A lattice value 0..1 at (x, z) of a grid `cells` wide that wraps round, for one channel.
float wrappedLattice(int x, int z, int cells, std::uint32_t channel) {
    x = ((x % cells) + cells) % cells;
    z = ((z % cells) + cells) % cells;
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(z) * 0xd8163841u ^ channel * 0xcb1ab31fu;
    h = (h ^ (h >> 15)) * 0x2c1b3c6du;
    h = (h ^ (h >> 12)) * 0x297a2d39u;
    return static_cast<float>((h ^ (h >> 15)) & 0xffffu) / 65535.f;
}

// Value noise at pixel (px, py) of a picture `size` wide, `cells` lattice cells across it.
float tiledNoise(int px, int py, int size, int cells, std::uint32_t channel) {
    const float u = (static_cast<float>(px) + 0.5f) * static_cast<float>(cells) / static_cast<float>(size);
    const float v = (static_cast<float>(py) + 0.5f) * static_cast<float>(cells) / static_cast<float>(size);
    const int x = static_cast<int>(std::floor(u)), z = static_cast<int>(std::floor(v));
    const float tx = u - static_cast<float>(x), tz = v - static_cast<float>(z);
    const float sx = tx * tx * (3.f - 2.f * tx), sz = tz * tz * (3.f - 2.f * tz);
    const float a = wrappedLattice(x, z, cells, channel) * (1.f - sx) + wrappedLattice(x + 1, z, cells, channel) * sx;
    const float b = wrappedLattice(x, z + 1, cells, channel) * (1.f - sx) + wrappedLattice(x + 1, z + 1, cells, channel) * sx;
    return a * (1.f - sz) + b * sz;
}

// Two octaves, the finer one weaker.
float octaves(int px, int py, int size, int cells, std::uint32_t channel) {
    return 0.65f * tiledNoise(px, py, size, cells, channel) + 0.35f * tiledNoise(px, py, size, cells * 2, channel + 7);
}

// A channel's spread about its middle once levelled: wide enough to show, narrow enough that
// little is clipped.
constexpr float kSpread = 0.2f;

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
}  // namespace

PixelImage detailPattern(int size) {
    PixelImage image;
    if (size < 64 || !powerOfTwo(size)) return image;
    image.width = image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const int cells[3] = {32, 8, 2};  // lattice cells across the side; the finer octave has twice as many
    const std::size_t count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    std::vector<float> values(count);
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                values[static_cast<std::size_t>(y * size + x)] = octaves(x, y, size, cells[c], static_cast<std::uint32_t>(c + 1));
        // Levelled to 0.5 on average: a few broad cells may all lie high or low, and the ground
        // shader takes 0.5 as no change.
        double sum = 0, sum2 = 0;
        for (float v : values) {
            sum += v;
            sum2 += static_cast<double>(v) * v;
        }
        const double mean = sum / static_cast<double>(count);
        const double deviation = std::sqrt(std::max(sum2 / static_cast<double>(count) - mean * mean, 1e-12));
        for (std::size_t i = 0; i < count; ++i) {
            const double v = 0.5 + (values[i] - mean) / deviation * kSpread;
            image.rgba[i * 4 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
        }
    }
    for (std::size_t i = 0; i < count; ++i) image.rgba[i * 4 + 3] = 255;
    return image;
}

}  // namespace engine
