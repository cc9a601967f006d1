// The heap set up for a window run: the C library takes the settings, and afterwards a block
// the size of a driver's scratch buffer comes from the heap instead of a mapping of its own
// (which would be mapped and unmapped again on every allocation).
#include "platform/app/heap_tuning.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SKYRIG_OWN_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYRIG_OWN_MALLOC 1
#endif
#endif

namespace {

#if defined(__GLIBC__)
TEST(HeapTuning, DriverSizedBlocksComeFromTheHeapAfterTuning) {
#if defined(SKYRIG_OWN_MALLOC)
    GTEST_SKIP() << "the address sanitizer brings its own allocator, which takes no glibc settings";
#endif
    constexpr std::size_t kScratch = std::size_t{4} << 20;  // above glibc's default mmap threshold
    ASSERT_TRUE(engine::tuneHeapForDrawing());
    const int mappedBefore = mallinfo2().hblks;
    void* block = std::malloc(kScratch);
    ASSERT_NE(block, nullptr);
    const int mappedDuring = mallinfo2().hblks;
    std::free(block);
    EXPECT_EQ(mappedDuring, mappedBefore) << "a 4 MiB block was mapped on its own";
}
#endif

}  // namespace
