#pragma once
// A program launched and timed from the benchmark: its standard output through a pipe (its
// errors to /dev/null), the steady clock read just before the launch, and the figures it
// printed as "key=value". A timed child prints "first_frame_ns=N" (bench_support::steadyNs())
// at the end of its first frame.
#include <string>
#include <vector>

namespace bench_support {

// What the program wrote to its standard output, once it has ended; `launchedNs` is the
// steady clock just before the launch. Empty when it did not start.
std::string runProgram(const std::string& program, const std::vector<std::string>& args,
                       long long* launchedNs = nullptr);

// The number after "key=" in a program's output, the key as a whole word; negative when it is
// not there.
double valueIn(const std::string& text, const std::string& key);

// Milliseconds from just before the launch to the program's "first_frame_ns=N", or negative
// when it did not say; `frame` takes its "frame=N" when asked.
double timeToFirstFrame(const std::string& program, const std::vector<std::string>& args, double* frame = nullptr);

}  // namespace bench_support
