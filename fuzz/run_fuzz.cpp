// Fuzz target: any bytes handed to the run reader are a run that plays frame by frame within
// the limits a run keeps, or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/replay/run_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto run = engine::readRun(std::span<const std::uint8_t>(data, size), error);
    if (!run) {
        if (error.rfind("not a run file we can play: ", 0) != 0) std::abort();  // a refusal always says why
        return 0;
    }
    // What the reader let through reads back whole, frame by frame, within the limits.
    engine::RunFrames frames(*run);
    engine::RunFrame f;
    std::uint64_t n = 0;
    double seconds = 0;
    while (frames.next(f)) {
        ++n;
        seconds += f.dt;
        if (!(f.dt >= 0.f && f.dt <= 1.f)) std::abort();
        if (f.input.touches.size() > engine::kMaxRunTouches || f.input.keysHeld.size() > engine::kMaxRunKeys) std::abort();
        if (f.screen.width < 1 || f.screen.height < 1) std::abort();
    }
    if (n != run->frameCount || seconds != run->seconds) std::abort();
    // And written again, it is read again as the same run.
    const auto again = engine::readRun(engine::encodeRun(*run), error);
    if (!again || again->frameCount != run->frameCount || again->header.result != run->header.result) std::abort();
    return 0;
}
