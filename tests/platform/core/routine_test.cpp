// Timed routines and delayed calls: waits in scaled time, ends with the object, nesting.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

using engine::Engine;
using engine::Routine;
using engine::SceneObject;

// Adds nothing of its own: routines and delayed calls belong to a behaviour on an object, and this
// is the least that can own them.
class Host : public engine::Behaviour {};

// The flag is held by reference across the wait, so the caller's variable must outlive any frame
// that can resume the routine.
Routine waitThenSet(float seconds, bool& done) {
    co_await engine::WaitSeconds{seconds};
    done = true;
}

// Counts before it waits, so the total is one for the start plus one for each frame that resumed
// it. It has no end of its own; only its owner or a stop ends it.
Routine countFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await engine::NextFrame{};
    }
}

Routine inner(std::vector<int>& trace) {
    trace.push_back(2);
    co_await engine::NextFrame{};
    trace.push_back(3);
}

// The numbers pushed here and in the inner routine give the one order in which the two may
// interleave.
Routine outer(std::vector<int>& trace) {
    trace.push_back(1);
    co_await inner(trace);
    trace.push_back(4);
    co_await engine::WaitSeconds{0.1f};
    trace.push_back(5);
}

// Runs frames of `dt` real seconds until `flag` or `limit` seconds of real time.
double realSecondsUntil(Engine& eng, const bool& flag, float dt, double limit) {
    double t = 0;
    // The flag is a reference that a routine sets inside runFrame, so it is read afresh each time
    // round. The limit ends the loop when scaled time stands still.
    while (!flag && t < limit) {
        eng.runFrame(dt);
        t += dt;
    }
    return t;
}

TEST(RoutineTest, WaitsAreInScaledTime) {
    struct Case {
        float timeScale;
        double expectedRealSeconds;  // < 0: never ends
    } cases[] = {{1.f, 1.0}, {0.3f, 1.0 / 0.3}, {2.f, 0.5}, {0.f, -1}};
    for (const auto& c : cases) {
        Engine eng;
        auto& host = eng.createObject("host").addComponent<Host>();
        eng.time().timeScale = c.timeScale;
        bool done = false;
        host.startRoutine(waitThenSet(1.f, done));
        // The limit of 10 s leaves room for the slowest case that ends, 1 / 0.3 or about 3.33 s.
        double t = realSecondsUntil(eng, done, 1.f / 60, 10.0);
        if (c.expectedRealSeconds < 0) {
            EXPECT_FALSE(done) << "scale " << c.timeScale;
        } else {
            EXPECT_TRUE(done);
            // A wait can only end on a frame, so the time may be off by about one frame of 1/60 s;
            // half a frame more absorbs rounding.
            EXPECT_NEAR(t, c.expectedRealSeconds, 1.5 / 60) << "scale " << c.timeScale;
        }
    }
}

TEST(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    Engine eng;
    auto& host = eng.createObject("host").addComponent<Host>();
    int frames = 0;
    host.startRoutine(countFrames(frames));
    EXPECT_EQ(frames, 1);
    eng.runFrame(0.01f);
    eng.runFrame(0.01f);
    EXPECT_EQ(frames, 3);
}

TEST(RoutineTest, NestedRoutinesRunAsPartOfTheOuterOne) {
    Engine eng;
    auto& host = eng.createObject("host").addComponent<Host>();
    std::vector<int> trace;
    host.startRoutine(outer(trace));
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    // One frame resumes the inner routine, which pushes 3 and ends; the outer one goes on in the
    // same frame, pushes 4 and begins its 0.1 s wait. The two frames of 0.05 s that follow use
    // that up.
    eng.runFrame(0.05f);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4}));
    eng.runFrame(0.05f);
    eng.runFrame(0.05f);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(eng.runningRoutineCount(), 0u);
}

TEST(RoutineTest, DeactivatingAParentEndsTheRoutinesOfItsChildren) {
    Engine eng;
    SceneObject& parent = eng.createObject("parent");
    auto& host = eng.createObject("child", &parent).addComponent<Host>();
    int frames = 0;
    host.startRoutine(countFrames(frames));
    parent.setActive(false);
    parent.setActive(true);
    eng.runFrame(0.01f);
    eng.runFrame(0.01f);
    // The 1 comes from the start. Activating the parent again does not bring the ended routine
    // back.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(eng.runningRoutineCount(), 0u);
}

TEST(RoutineTest, DisablingTheBehaviourKeepsItsRoutine) {
    Engine eng;
    auto& host = eng.createObject("host").addComponent<Host>();
    int frames = 0;
    host.startRoutine(countFrames(frames));
    // Unlike deactivating the object, this leaves the routine running: one count at the start and
    // two from the frames.
    host.setEnabled(false);
    eng.runFrame(0.01f);
    eng.runFrame(0.01f);
    EXPECT_EQ(frames, 3);
}

TEST(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
    Engine eng;
    SceneObject& o = eng.createObject("host");
    auto& host = o.addComponent<Host>();
    bool done = false;
    host.startRoutine(waitThenSet(0.05f, done));
    eng.destroy(o);
    // Runs 0.2 s in all, well past the 0.05 s wait, so an unset flag means the routine was ended
    // and not merely still waiting.
    for (int i = 0; i < 10; ++i) eng.runFrame(0.02f);
    EXPECT_FALSE(done);
    EXPECT_EQ(eng.runningRoutineCount(), 0u);
}

Routine deactivateSelf(SceneObject& o, int& after) {
    // Puts the deactivation into a resumed step, outside the startRoutine call.
    co_await engine::NextFrame{};
    o.setActive(false);  // ends this very routine at its next wait
    ++after;
    co_await engine::NextFrame{};
    ++after;
}

TEST(RoutineTest, ARoutineThatDeactivatesItsObjectStopsAtItsNextWait) {
    Engine eng;
    SceneObject& o = eng.createObject("host");
    int after = 0;
    o.addComponent<Host>().startRoutine(deactivateSelf(o, after));
    for (int i = 0; i < 5; ++i) eng.runFrame(0.01f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(eng.runningRoutineCount(), 0u);
}

TEST(RoutineTest, WaitUntilAndStopRoutine) {
    Engine eng;
    auto& host = eng.createObject("host").addComponent<Host>();
    bool flag = false, done = false;
    // The flags are passed as parameters because those are kept in the coroutine's own frame.
    // Captures would live in the temporary lambda, which is gone once this statement ends, before
    // the routine resumes.
    host.startRoutine([](bool& f, bool& d) -> Routine {
        co_await engine::WaitUntil{[&f] { return f; }};
        d = true;
    }(flag, done));
    eng.runFrame(0.01f);
    EXPECT_FALSE(done);
    flag = true;
    eng.runFrame(0.01f);
    EXPECT_TRUE(done);

    int frames = 0;
    auto id = host.startRoutine(countFrames(frames));
    host.stopRoutine(id);
    eng.runFrame(0.01f);
    // The one count was made inside startRoutine, before the stop.
    EXPECT_EQ(frames, 1);
}

TEST(RoutineTest, StartingOnAnInactiveObjectWarnsAndDoesNothing) {
    engine::LogCapture logs;
    Engine eng;
    SceneObject& o = eng.createObject("sleeper");
    auto& host = o.addComponent<Host>();
    o.setActive(false);
    int frames = 0;
    EXPECT_EQ(host.startRoutine(countFrames(frames)), 0u);
    // Even the part before the first wait has not run: calling the coroutine only creates it, and
    // startRoutine, which returned 0 here, is what sets it going.
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(logs.containsAt(engine::LogLevel::Warning, "routine not started: object \"sleeper\" is not active"));
}

TEST(DelayedCallTest, CallLaterRepeatingAndCancelByName) {
    Engine eng;
    auto& host = eng.createObject("host").addComponent<Host>();
    int once = 0, repeats = 0, cancelled = 0;
    host.callLater("LoadNext", 0.5f, [&] { ++once; });
    // The first delay is 0.1 s and the gap after it 0.2 s, so a sixth call would be due at 1.1 s,
    // beyond the second run below.
    host.callRepeating("Tick", 0.1f, 0.2f, [&] { ++repeats; });
    host.callLater("Never", 0.1f, [&] { ++cancelled; });
    EXPECT_TRUE(host.isCallPending("Never"));
    host.cancelCall("Never");
    EXPECT_FALSE(host.isCallPending("Never"));
    for (int i = 0; i < 100; ++i) eng.runFrame(0.01f);  // 1 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 5);  // 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(cancelled, 0);
    eng.time().timeScale = 0.f;
    for (int i = 0; i < 100; ++i) eng.runFrame(0.01f);
    EXPECT_EQ(repeats, 5);  // scaled time stands still
}

}  // namespace
