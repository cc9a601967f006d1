#pragma once
// Heap allocations made by the process so far, counted by the global operator new that
// allocation_counter.cpp puts in place in every benchmark that calls this.
namespace bench_support {
long allocationCount();
}
