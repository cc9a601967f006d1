// The wall-clock pacing of --realtime: frame n starts no earlier than n frame times after the
// first; switched off, nothing waits.
#include "platform/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

TEST(FramePacer, NoFrameStartsBeforeItsTime) {
    engine::FramePacer pacer(true, 0.02);
    const auto start = Clock::now();
    std::vector<double> began;
    for (int i = 0; i < 6; ++i) {
        pacer.waitForFrame();
        began.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (i == 2) std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a late frame
    }
    for (int i = 1; i < 6; ++i) EXPECT_GE(began[static_cast<std::size_t>(i)] + 1e-4, 0.02 * i) << "frame " << i;
    // After the late frame the next ones start at once until the schedule is met again.
    EXPECT_GE(began[3], 0.05);
    EXPECT_EQ(pacer.paced(), 6);
}

TEST(FramePacer, SwitchedOffItNeverWaits) {
    engine::FramePacer pacer(false, 10.0);
    const auto start = Clock::now();
    for (int i = 0; i < 3; ++i) pacer.waitForFrame();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(pacer.paced(), 0);
}

}  // namespace
