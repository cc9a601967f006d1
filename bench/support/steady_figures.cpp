/*
 * Reads the monotonic clock and picks percentiles from a sorted copy of the samples.
 */
#include "support/steady_figures.h"

#include <algorithm>
#include <ctime>

namespace bench_support {

long long steadyNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Adding 0.5 rounds to the nearest index: nine values at 0.5 give 4.5, cut to 4, the fifth
    // value.
    const auto i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

}  // namespace bench_support
