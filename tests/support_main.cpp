// The main of every test executable: GoogleTest with the audio and video drivers of the
// test machine (OpenAL's null device, SDL's dummy drivers) unless the caller chose others, and
// every test starting from the process-wide values as the process started with them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/process_wide.h"
#if !defined(__EMSCRIPTEN__)
#include "support/process_statics.h"
#endif

// Under LeakSanitizer: what the system's libraries keep for the life of the process (D-Bus's
// connection cache, which SDL leaves open; Mesa's driver state) is theirs, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libGLX_mesa.so\n";
}

namespace {

// Before each test's fixture is made: whatever a test before it in this process set (the menu's
// choices, the volume, the screen's size, the pictures kept) is back at its start.
class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::ProcessState::startAfresh(); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
#if !defined(__EMSCRIPTEN__)
    testing_support::registerProcessStaticsCheck();
#endif
    return RUN_ALL_TESTS();
}
