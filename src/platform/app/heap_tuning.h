#pragma once
// The C library's heap, set up for a window run. A software GL driver allocates and frees
// large scratch blocks many times a frame (vertex and index staging, binning); with the
// allocator's defaults the top of the heap is handed back to the system after each free and
// taken again on the next allocation (about 15 times a frame), or the largest blocks are
// mapped and unmapped each time. Keeping a generous top pad, never trimming below a high
// mark and serving blocks of up to kMmapThresholdBytes from the heap turns that churn into
// plain reuse. The cost is memory held: up to about kTrimThresholdBytes stays with the
// process after the driver frees it.
#include <cstddef>

namespace engine {

inline constexpr std::size_t kTrimThresholdBytes = std::size_t{256} << 20;
inline constexpr std::size_t kTopPadBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMmapThresholdBytes = std::size_t{32} << 20;

// Applies the settings above once, before the window opens. True when the C library took
// them; false where it has no such settings (not glibc), which leaves its defaults.
bool tuneHeapForDrawing();

}  // namespace engine
