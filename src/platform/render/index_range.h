#pragma once
// A run of triangles in an index buffer other than a mesh's own (a terrain chunk keeps one of
// its own, ordered by what each part of it needs): `count` indices from index `first` of the GL
// buffer `buffer`, into the mesh's vertices. Buffer 0 stands for the mesh's own indices, whole.
#include <cstddef>

namespace engine {

struct IndexRange {
    unsigned buffer = 0;
    std::size_t first = 0;
    std::size_t count = 0;
};

}  // namespace engine
