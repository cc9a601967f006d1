// When the game's time runs: the window neither minimised nor hidden and the app in front;
// each change reports a pause or a resume only when the game's state really changes.
#include "platform/render/window_activity.h"

#include <gtest/gtest.h>

namespace {
using engine::WindowActivity;
using Change = WindowActivity::Change;

TEST(WindowActivity, PausesOnceAndResumesWhenEveryReasonIsGone) {
    WindowActivity a;
    EXPECT_TRUE(a.running());
    EXPECT_EQ(a.setMinimized(false), Change::None);
    EXPECT_EQ(a.setMinimized(true), Change::Paused);
    EXPECT_FALSE(a.running());
    EXPECT_EQ(a.setMinimized(true), Change::None);
    EXPECT_EQ(a.setHidden(true), Change::None);  // already paused
    EXPECT_EQ(a.setMinimized(false), Change::None);  // still hidden
    EXPECT_FALSE(a.running());
    EXPECT_EQ(a.setInBackground(true), Change::None);
    EXPECT_EQ(a.setHidden(false), Change::None);  // still in the background
    EXPECT_EQ(a.setInBackground(false), Change::Resumed);
    EXPECT_TRUE(a.running());
    EXPECT_EQ(a.setHidden(true), Change::Paused);
    EXPECT_EQ(a.setHidden(false), Change::Resumed);
}

}  // namespace
