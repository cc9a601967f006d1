#pragma once
// The ground's detail pattern: a square picture of noise that tiles without a seam, made at
// start-up (no file), which the ground shader lays along the world's axes. Its channels hold
// three sizes of feature, each 0.5 on average: red a fine grain (features 1/32 and 1/64 of the
// side across), green patches (1/8 and 1/16), blue broad blotches (1/2 and 1/4). The same picture every run.
#include "platform/render/png_file.h"

namespace engine {

// `size` pixels square (a power of two of at least 64, else empty), opaque.
PixelImage detailPattern(int size);

}  // namespace engine
