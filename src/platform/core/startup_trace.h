#pragma once
// Marks on the way from launch to the first frame, for finding what a start waits on. With
// SKYRIG_TRACE_STARTUP set in the environment, each mark writes one line to stderr:
//   startup <steady clock ms> <thread's CPU ms> <thread> <step>
// (the steady clock of the whole machine, so a launcher that notes its own clock before it
// starts the game reads each step's time from launch; the CPU time the calling thread has
// used, which a loaded machine disturbs less). Without it a mark costs one load.
#include <string_view>

namespace engine {

void traceStartup(std::string_view step);

}  // namespace engine
