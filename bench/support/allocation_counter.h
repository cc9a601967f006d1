#pragma once
// Heap allocations counted by the global operator new that allocation_counter.cpp puts in place
// in every benchmark that calls this: the process's in all (every thread, the web worker's
// transfers too) and the calling thread's own (the frame loop's, when the frame loop calls).
//
// A trace of where they come from: between startAllocationTrace() and the next print or drop,
// each allocation's call stack is kept (in fixed storage, the first kTracedAllocations), marked
// with whether the thread that started the trace made it.
namespace bench_support {

long allocationCount();
long allocationCountOnThisThread();

inline constexpr int kTracedAllocations = 64;
void startAllocationTrace();
// Writes the kept call stacks to stderr under `heading` (the executable's addresses, for
// addr2line), then stops the trace.
void printAllocationTrace(const char* heading);
void dropAllocationTrace();

}  // namespace bench_support
