/*
 * Writes a single stderr line per mark, and only when the environment asked for marks before the
 * first one was made.
 */
#include "platform/core/startup_trace.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace engine {

namespace {
bool traceWanted() {
    // A function's static is initialised once even when threads race to it, so workers may mark
    // too.
    static const bool wanted = std::getenv("SKYRIG_TRACE_STARTUP") != nullptr;
    return wanted;
}
}  // namespace

void traceStartup(std::string_view step) {
    if (!traceWanted()) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const double ms = std::chrono::duration<double, std::milli>(now).count();
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const double cpuMs = static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
    // A short tag is enough to tell the main thread from the workers.
    const unsigned thread = static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id()) % 1000);
    // A string_view need not end in a zero byte, so its length goes along as the precision.
    std::fprintf(stderr, "startup %.3f %.3f %03u %.*s\n", ms, cpuMs, thread, static_cast<int>(step.size()), step.data());
}

}  // namespace engine
