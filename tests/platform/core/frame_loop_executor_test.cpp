// The frame loop's inbox: what another thread posts runs on the frame-loop thread, at its one
// place in the frame (after the delayed calls, before the late subsystems), never at once.
#include "platform/core/frame_loop_executor.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"

namespace {

std::vector<std::string> steps;

class Probe : public engine::Behaviour {
protected:
    void onFrame() override { steps.push_back("frame"); }
};

class Late : public engine::Subsystem {
public:
    void lateFrame() override { steps.push_back("late"); }
};

TEST(FrameLoopExecutorTest, APostFromAnotherThreadRunsOnTheFrameLoopBetweenTheSteps) {
    steps.clear();
    engine::Engine eng;
    Late late;
    eng.addSubsystem(late);
    auto& probe = eng.createObject("Probe").addComponent<Probe>();
    probe.callLater("call", 0.f, [] { steps.push_back("call"); });
    eng.runFrame(1.f / 60.f);  // the probe starts
    steps.clear();

    const auto frameLoop = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread([&] {
        eng.executor().post([&] {
            ranOn = std::this_thread::get_id();
            steps.push_back("posted");
        });
    }).join();
    EXPECT_TRUE(steps.empty());  // nothing ran at the post
    probe.callLater("call", 0.f, [] { steps.push_back("call"); });
    eng.runFrame(1.f / 60.f);
    EXPECT_EQ(steps, (std::vector<std::string>{"frame", "call", "posted", "late"}));
    EXPECT_EQ(ranOn, frameLoop);
    eng.removeSubsystem(late);
}

TEST(FrameLoopExecutorTest, WhatAnActionPostsWaitsForTheNextDrain) {
    engine::FrameLoopExecutor executor;
    std::vector<int> ran;
    executor.post([&] {
        ran.push_back(1);
        executor.post([&] { ran.push_back(2); });
    });
    EXPECT_EQ(executor.runPending(), 1u);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(executor.pendingCount(), 1u);
    EXPECT_EQ(executor.runPending(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
