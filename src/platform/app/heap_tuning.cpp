#include "platform/app/heap_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool tuneHeapForDrawing() {
#if defined(__GLIBC__)
    // Each setting also stops glibc from moving the mmap threshold by itself, so all three
    // are set together.
    bool ok = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kTrimThresholdBytes)) == 1;
    ok = mallopt(M_TOP_PAD, static_cast<int>(kTopPadBytes)) == 1 && ok;
    ok = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMmapThresholdBytes)) == 1 && ok;
    return ok;
#else
    return false;
#endif
}

}  // namespace engine
