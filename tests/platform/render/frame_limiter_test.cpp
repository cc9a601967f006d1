// The frame-rate cap: the wait that makes frames start no more often than the cap.
#include "platform/render/frame_limiter.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of frame times through waitAfterFrame(), which must return what is left of the
// frame's 1 / maxFps seconds, or zero once that share is used up.
TEST(FrameLimiter, WaitsOutTheRestOfTheFramesShare) {
    struct Case {
        const char* what;
        int maxFps;
        // Times are in seconds: at 50 fps the share is 0.02, so 0.005 spent leaves 0.015.
        double frameStart, now, wait;
    };
    const Case cases[] = {
        {"no cap: never waits", 0, 10.0, 10.001, 0.0},
        {"a negative cap is no cap", -30, 10.0, 10.001, 0.0},
        {"a quick frame at 50 fps waits out its 20 ms", 50, 10.0, 10.005, 0.015},
        {"a frame that took exactly its share goes on", 50, 10.0, 10.02, 0.0},
        {"a slow frame goes on at once and is not made up for", 50, 10.0, 10.1, 0.0},
    };
    for (const Case& c : cases) {
        engine::FrameLimiter limiter(c.maxFps);
        EXPECT_EQ(limiter.capped(), c.maxFps > 0) << c.what;
        EXPECT_NEAR(limiter.waitAfterFrame(c.frameStart, c.now), c.wait, 1e-9) << c.what;
    }
}

}  // namespace
