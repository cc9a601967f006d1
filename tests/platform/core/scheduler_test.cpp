// The scheduler's own bookkeeping: a routine started outside a frame whose first run destroys
// an object at once (which compacts the lists under it) is still waited on, or ended, rightly.
#include "platform/core/scheduler.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

using engine::Engine;
using engine::Routine;
using engine::SceneObject;

class SchedulerHost : public engine::Behaviour {};

Routine forever() {
    for (;;) co_await engine::NextFrame{};
}

Routine destroyAtOnceThen(Engine& eng, SceneObject& victim, bool waitAFrame, bool& finished) {
    eng.destroyImmediate(victim);
    if (waitAFrame) co_await engine::NextFrame{};
    finished = true;
}

TEST(SchedulerTest, ARoutineWhoseFirstRunCompactsTheListIsStillTracked) {
    struct Case {
        bool waitAFrame;
        std::size_t runningAfterStart;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases) {
        Engine eng;
        auto& stopped = eng.createObject("stopped").addComponent<SchedulerHost>();
        auto& host = eng.createObject("host").addComponent<SchedulerHost>();
        SceneObject& victim = eng.createObject("victim");
        // An ended routine ahead of the new one in the list: the compaction moves the new one down.
        stopped.stopRoutine(stopped.startRoutine(forever()));
        bool finished = false;
        EXPECT_NE(host.startRoutine(destroyAtOnceThen(eng, victim, c.waitAFrame, finished)), 0u);
        EXPECT_EQ(eng.find("victim"), nullptr);
        EXPECT_EQ(finished, !c.waitAFrame);
        EXPECT_EQ(eng.runningRoutineCount(), c.runningAfterStart) << "waits a frame: " << c.waitAFrame;
        eng.runFrame(1.f / 60);
        EXPECT_TRUE(finished);
        EXPECT_EQ(eng.runningRoutineCount(), 0u) << "waits a frame: " << c.waitAFrame;
    }
}

}  // namespace
