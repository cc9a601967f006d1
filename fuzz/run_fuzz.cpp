// Fuzz target: any bytes handed to the run reader are a run that plays frame by frame within
// the limits a run keeps, or a reason. The same bytes are tried as a file's body too (deflated
// and checksummed here), so the fuzzer reaches the header's and the frames' own checks, which
// a damaged file's checksum keeps it from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/replay/run_file.h"

namespace {

void readAndCheck(std::span<const std::uint8_t> bytes) {
    std::string error;
    const auto run = engine::readRun(bytes, error);
    if (!run) {
        if (error.rfind("not a run file we can play: ", 0) != 0) std::abort();  // a refusal always says why
        return;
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    readAndCheck(bytes);
    readAndCheck(engine::packRunBody(bytes));
    return 0;
}
