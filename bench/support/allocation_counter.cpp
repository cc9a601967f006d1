/*
 * Replaces the plain global operator new so that calls through it add to a process-wide atomic
 * count and to a per-thread one, and, while a trace is on, also fill a slot of a fixed table with
 * the call stack. Starting a trace empties the table by resetting its slot counter; printing or
 * dropping ends it, and the two counts run on regardless.
 */
#include "support/allocation_counter.h"

#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

// The counting operator new hands out malloc memory, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> g_allocations{0};
thread_local long t_allocations = 0;

// One traced allocation: its size, its thread and its call stack.
struct TracedAllocation {
    std::size_t bytes = 0;
    bool tracingThread = false;
    int depth = 0;
    std::array<void*, 24> frames{};
};
std::array<TracedAllocation, bench_support::kTracedAllocations> g_traced;
std::atomic<int> g_tracedCount{0};
std::atomic<bool> g_tracing{false};
pthread_t g_tracingThread;

void trace(std::size_t bytes) {
    // Each caller claims its own slot without a lock. The counter runs on past the table, so a
    // trace of 70 allocations is headed 70 but lists 64 stacks.
    const int slot = g_tracedCount.fetch_add(1, std::memory_order_relaxed);
    if (slot >= bench_support::kTracedAllocations) return;
    TracedAllocation& t = g_traced[static_cast<std::size_t>(slot)];
    t.bytes = bytes;
    t.tracingThread = pthread_equal(pthread_self(), g_tracingThread) != 0;
    t.depth = backtrace(t.frames.data(), static_cast<int>(t.frames.size()));
}

}  // namespace

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    // The acquire pairs with the release in startAllocationTrace: a thread that sees the flag also
    // sees the starting thread's id.
    if (g_tracing.load(std::memory_order_acquire)) trace(n);
    // A request for no bytes must still give a non-null pointer, and malloc(0) may return null.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench_support {

long allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
long allocationCountOnThisThread() { return t_allocations; }

void startAllocationTrace() {
    static const bool unwinderLoaded = [] {
        std::array<void*, 2> warm{};
        return backtrace(warm.data(), 2) > 0;  // the first call loads the unwinder, which allocates
    }();
    (void)unwinderLoaded;
    g_tracingThread = pthread_self();
    g_tracedCount.store(0, std::memory_order_relaxed);
    g_tracing.store(true, std::memory_order_release);
}

void dropAllocationTrace() { g_tracing.store(false, std::memory_order_release); }

void printAllocationTrace(const char* heading) {
    dropAllocationTrace();
    const int count = g_tracedCount.load(std::memory_order_acquire);
    if (count == 0) return;
    std::fprintf(stderr, "== %s: %d allocations\n", heading, count);
    for (int i = 0; i < count && i < kTracedAllocations; ++i) {
        const TracedAllocation& t = g_traced[static_cast<std::size_t>(i)];
        std::fprintf(stderr, "-- %zu bytes on the %s thread\n", t.bytes, t.tracingThread ? "frame loop's" : "another");
        // The symbols go straight to the descriptor, past stdio, so flushing first keeps each
        // heading above its stack.
        std::fflush(stderr);
        backtrace_symbols_fd(t.frames.data(), t.depth, STDERR_FILENO);
    }
}

}  // namespace bench_support
