#pragma once
// The clock and the summary the timed benchmarks share.
#include <vector>

namespace bench_support {

// The monotonic clock in nanoseconds: comparable between processes of one machine.
long long steadyNs();

// The value at fraction `p` (0..1) of the sorted values, by nearest rank; 0 when there are none.
double percentile(std::vector<double> values, double p);

}  // namespace bench_support
