#pragma once
// The smaller levels of a texture's mipmap chain, made on the CPU: software GL drivers take
// far longer to make them (about 0.1 s for the font atlas on llvmpipe, at start-up).
#include <vector>

#include "platform/render/png_file.h"

namespace engine {

// Levels 1.. of the chain down to 1 x 1, each half the size of the one before (rounded down,
// at least 1), each texel the average of a 2 x 2 block of the level above (an odd last row or
// column is averaged with itself). Colour is weighted by alpha, so transparent texels lend no
// colour to their neighbours' edges. Empty for an empty image or a 1 x 1 one.
std::vector<PixelImage> mipChain(const PixelImage& image);

}  // namespace engine
