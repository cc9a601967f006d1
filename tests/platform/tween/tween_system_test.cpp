// The tween engine on a headless world at 60 frames a second: each kind reaches its end value
// exactly with one completion, runs in scaled time from the frame after it starts, and ends
// with its object without a late write or call.
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "support/test_world.h"

namespace {

using engine::ScaleTarget;
using engine::SceneObject;
using engine::TweenEase;
using engine::Vec3;

// A component with a float method the value tweens reach by name.
class Gauge : public engine::Behaviour {
public:
    // One entry per call, in order, so the size counts the steps and the contents show the values.
    std::vector<float> levels;
    void SetLevel(float v) { levels.push_back(v); }
};
// A second, unrelated type with a method of the same name, to show that a value tween goes by name
// and reaches both.
class Needle : public engine::Behaviour {
public:
    std::vector<float> levels;
    void SetLevel(float v) { levels.push_back(v); }
};
// A method can be found by its name only once it is registered for its component type, so a new
// test component has to be added here.
bool registerMethods() {
    engine::ValueMethods::global().add<Gauge>("SetLevel", &Gauge::SetLevel);
    engine::ValueMethods::global().add<Needle>("SetLevel", &Needle::SetLevel);
    return true;
}
// Initialising this constant runs the registration before main, and so before any test starts a
// value tween.
const bool registered = registerMethods();

class TweenSystemTest : public ::testing::Test {
protected:
    // Comes first because the two references below are taken from it.
    testing_support::TestWorld w;
    engine::TweenSystem& tweens = w.tweens();
    SceneObject& o = w.engine().createObject("o");
    int completions = 0;
    // Every function handed out adds to the same counter, so a test with several tweens sees their
    // total.
    std::function<void()> count() {
        return [this] { ++completions; };
    }
};

bool near(Vec3 a, Vec3 b, float eps = 1e-4f) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(eps))); }

TEST_F(TweenSystemTest, EachKindEndsExactlyOnItsTargetWithOneCompletion) {
    struct Case {
        const char* what;
        std::function<void(engine::TweenSystem&, SceneObject&, std::function<void()>)> start;
        std::function<void(SceneObject&)> check;
    };
    const Case cases[] = {
        {"move-to, local position",
         [](auto& t, auto& o, auto done) { t.moveTo(o, {100, -20, 5}, 1.f, TweenEase::easeOutBack, done); },
         [](SceneObject& o) { EXPECT_EQ(o.localPosition(), Vec3(100, -20, 5)); }},
        {"scale-to on every axis",
         [](auto& t, auto& o, auto done) { t.scaleTo(o, ScaleTarget::all({2, 3, 4}), 1.f, TweenEase::easeInOutElastic, done); },
         [](SceneObject& o) { EXPECT_EQ(o.localScale(), Vec3(2, 3, 4)); }},
        {"scale-to on y alone leaves x and z as they were",
         [](auto& t, auto& o, auto done) {
             // Uneven starting values, so that an axis written by mistake would show: x must stay
             // 0.5 and z must stay 7.
             o.setLocalScale({0.5f, 1, 7});
             t.scaleTo(o, {std::nullopt, 2.f, std::nullopt}, 1.f, TweenEase::spring, done);
         },
         [](SceneObject& o) { EXPECT_EQ(o.localScale(), Vec3(0.5f, 2, 7)); }},
        {"punch-rotation comes back to the rotation it started from",
         [](auto& t, auto& o, auto done) {
             // The punch starts from a turned object, so ending at the identity rotation instead
             // of the starting one would fail.
             o.setLocalEulerAngles({0, 30, 0});
             t.punchRotation(o, {0, 0, 45}, 1.f, done);
         },
         [](SceneObject& o) { EXPECT_LT(engine::angle(o.localRotation(), engine::euler(0, 30, 0)), 1e-3f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& target = w.engine().createObject(c.what);
        int done = 0;
        c.start(tweens, target, [&done] { ++done; });
        // One second is 60 frames: nothing may complete on the 59th, and the 60th must complete
        // it. Sixty float steps of 1/60 need not add up to exactly 1, so this also pins down the
        // rounding.
        w.frames(59);
        EXPECT_EQ(done, 0);
        w.frame();
        EXPECT_EQ(done, 1);
        c.check(target);
        // Further frames would reveal a second completion or a tween that was never removed.
        w.frames(5);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(tweens.runningCount(), 0u);
    }
}

TEST_F(TweenSystemTest, MovesAlongItsCurveFromTheFrameAfterItStarts) {
    tweens.moveTo(o, {100, 0, 0}, 1.f, TweenEase::easeInQuad, count());
    w.frames(15);  // a quarter of the way in time
    // A quarter of the time squared is 0.0625, so x is 6.25; at half the time it is 25.
    EXPECT_NEAR(o.localPosition().x, 100 * 0.25f * 0.25f, 1e-3f);
    w.frames(15);
    EXPECT_NEAR(o.localPosition().x, 25.f, 1e-3f);

    // Started inside a frame, it takes its first step a frame later.
    SceneObject& late = w.engine().createObject("late");
    struct Starter : engine::Behaviour {
        engine::TweenSystem* tweens = nullptr;
        SceneObject* target = nullptr;
        void onFrame() override {
            if (tweens) tweens->moveTo(*target, {60, 0, 0}, 1.f, TweenEase::linear);
            // Clearing the pointer makes this a one-time start; otherwise each frame would add
            // another move.
            tweens = nullptr;
        }
    };
    auto& starter = late.addComponent<Starter>();
    starter.target = &late;
    starter.tweens = &tweens;
    // The tween is started during this frame and must not move yet; the next frame takes the first
    // step, 60 * 1/60 = 1.
    w.frame();
    EXPECT_EQ(late.localPosition().x, 0.f);
    w.frame();
    EXPECT_NEAR(late.localPosition().x, 1.f, 1e-4f);
}

TEST_F(TweenSystemTest, RunsInScaledGameTime) {
    struct Case {
        float timeScale;
        int framesToEnd;  // of 1/60 s, for a 1 s tween
    };
    // At half speed a one-second tween takes two real seconds, 120 frames; at double speed it
    // takes 30.
    for (const Case c : {Case{0.5f, 120}, Case{2.f, 30}}) {
        SCOPED_TRACE(c.timeScale);
        engine::Time::setTimeScale(c.timeScale);
        SceneObject& t = w.engine().createObject("t");
        int done = 0;
        tweens.moveTo(t, {1, 0, 0}, 1.f, TweenEase::linear, [&done] { ++done; });
        w.frames(c.framesToEnd - 1);
        EXPECT_EQ(done, 0);
        w.frame();
        EXPECT_EQ(done, 1);
    }
    // A stopped clock holds every tween where it is.
    engine::Time::setTimeScale(1.f);
    tweens.moveTo(o, {60, 0, 0}, 1.f, TweenEase::linear, count());
    w.frames(10);
    engine::Time::setTimeScale(0.f);
    // Far more frames than the tween has left, yet x must stay at the 10 it reached in its first
    // ten frames.
    w.frames(200);
    EXPECT_NEAR(o.localPosition().x, 10.f, 1e-3f);
    EXPECT_EQ(completions, 0);
    engine::Time::setTimeScale(1.f);
}

TEST_F(TweenSystemTest, AZeroDurationEndsAtItsFirstStep) {
    tweens.scaleTo(o, ScaleTarget::xy(3, 3), 0.f, TweenEase::linear, count());
    // Even with no duration the end value and the completion come with a frame's step; z keeps its
    // 1 because only x and y were given.
    w.frame();
    EXPECT_EQ(o.localScale(), Vec3(3, 3, 1));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, ATweenEndsWithItsObject) {
    struct Case {
        const char* what;
        std::function<void(testing_support::TestWorld&, SceneObject&)> end;
    };
    const Case cases[] = {
        {"destroyed", [](auto& world, SceneObject& s) { world.engine().destroy(s); }},
        {"deactivated", [](auto&, SceneObject& s) { s.setActive(false); }},
        {"parent deactivated", [](auto&, SceneObject& s) { s.parent()->setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& parent = w.engine().createObject("parent");
        SceneObject& s = w.engine().createObject("s", &parent);
        auto& gauge = s.addComponent<Gauge>();
        // Tells whether the object survived: in the "destroyed" case the references s and gauge no
        // longer refer to anything and must not be touched.
        engine::Handle<SceneObject> handle(s);
        // Shared by both tweens, so it stays 0 only if neither of them completes.
        int done = 0;
        tweens.moveTo(s, {60, 0, 0}, 1.f, TweenEase::linear, [&done] { ++done; });
        tweens.valueTo(s, 0, 1, 1.f, TweenEase::linear, "SetLevel", [&done] { ++done; });
        w.frames(30);
        ASSERT_EQ(gauge.levels.size(), 30u);
        c.end(w, s);
        w.frames(60);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(tweens.runningCount(), 0u);
        if (handle) {
            // Left where it was, not resumed when it comes back.
            EXPECT_NEAR(s.localPosition().x, 30.f, 1e-3f);
            EXPECT_EQ(gauge.levels.size(), 30u);
            // Both are switched on, whichever of them the case switched off, so that the object is
            // active again.
            parent.setActive(true);
            s.setActive(true);
            // Enough frames to finish the remaining half, had either tween merely been paused.
            w.frames(60);
            EXPECT_NEAR(s.localPosition().x, 30.f, 1e-3f);
            EXPECT_EQ(done, 0);
        }
    }
}

TEST_F(TweenSystemTest, ValueToCallsTheNamedMethodOnEveryComponentThatHasIt) {
    auto& gauge = o.addComponent<Gauge>();
    auto& needle = o.addComponent<Needle>();
    tweens.valueTo(o, 10, 20, 0.5f, TweenEase::linear, "SetLevel", count());
    w.frames(30);
    ASSERT_EQ(gauge.levels.size(), 30u);
    EXPECT_EQ(gauge.levels, needle.levels);
    // The fifteenth of 30 calls, halfway from 10 to 20.
    EXPECT_NEAR(gauge.levels[14], 15.f, 1e-4f);
    EXPECT_EQ(gauge.levels.back(), 20.f);
    for (std::size_t i = 1; i < gauge.levels.size(); ++i) EXPECT_GT(gauge.levels[i], gauge.levels[i - 1]);
    EXPECT_EQ(completions, 1);

    // A component destroyed on the way gets no more calls; the others go on.
    tweens.valueTo(o, 0, 1, 0.5f, TweenEase::linear, "SetLevel", count());
    w.frames(10);
    // Ten frames into the second tween; from here only the gauge may be called.
    w.engine().destroy(needle);
    w.frames(30);
    // 30 calls from the first tween and 30 from the second, whose last 20 came after the needle
    // was gone.
    EXPECT_EQ(gauge.levels.size(), 60u);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenSystemTest, AMethodNoComponentHasIsAnErrorAndTheTweenStillCompletes) {
    engine::LogCapture log;
    o.addComponent<Gauge>();
    tweens.valueTo(o, 0, 1, 0.1f, TweenEase::linear, "SetColour", count());
    // Logged by the start itself, before any frame has run.
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error,
                               "value tween on \"o\": no component there has a method \"SetColour\""));
    w.frames(6);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, ANewPunchTakesOverAndShakesAboutTheSameRest) {
    o.setLocalEulerAngles({10, 0, 0});
    // The rotation before any punch, which both punches must treat as the centre of their swing.
    const engine::Quat rest = o.localRotation();
    int first = 0;
    tweens.punchRotation(o, {0, 40, 0}, 1.f, [&first] { ++first; });
    w.frames(5);
    EXPECT_GT(engine::angle(o.localRotation(), rest), 1.f);
    // Starts in mid-swing. If it took the current rotation as its rest, the object would end
    // visibly turned; the rest has to carry over from the punch it replaces.
    tweens.punchRotation(o, {0, 0, 20}, 0.5f, count());
    EXPECT_EQ(tweens.runningCount(), 1u);
    w.frames(30);
    EXPECT_LT(engine::angle(o.localRotation(), rest), 1e-3f);
    EXPECT_EQ(completions, 1);
    // Runs past the time when the first punch would have ended, to show that its completion never
    // comes.
    w.frames(60);
    EXPECT_EQ(first, 0);
}

TEST_F(TweenSystemTest, TweensOfOneKindRunSideBySideAndTheLaterWritesLast) {
    SceneObject& other = w.engine().createObject("other");
    tweens.moveTo(o, {10, 0, 0}, 1.f, TweenEase::linear, count());
    tweens.moveTo(other, {0, 10, 0}, 1.f, TweenEase::linear, count());
    // Unlike a punch, a second move on the same object does not replace the first: both run, and
    // for 30 frames the later one has the last word.
    tweens.moveTo(o, {0, 0, 60}, 0.5f, TweenEase::linear, count());
    w.frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(near(o.localPosition(), {0, 0, 60}));
    // With the shorter move finished, the first one is again the only writer and takes the object
    // to its own target, z included.
    w.frames(30);
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(near(o.localPosition(), {10, 0, 0}));
    EXPECT_TRUE(near(other.localPosition(), {0, 10, 0}));
}

TEST_F(TweenSystemTest, StopEndsWithoutCompletionAndCompletionsMayChainTweens) {
    const engine::TweenId id = tweens.moveTo(o, {10, 0, 0}, 1.f, TweenEase::linear, count());
    w.frames(3);
    tweens.stop(id);
    EXPECT_FALSE(tweens.isRunning(id));
    // Longer than the stopped tween had left, so a late completion would be counted.
    w.frames(60);
    EXPECT_EQ(completions, 0);

    // A completion that starts the next leg, as a flip does.
    tweens.scaleTo(o, ScaleTarget::xy(0, 2), 0.25f, TweenEase::linear, [this] {
        // Started from inside a completion, so the system has to accept new tweens while it is
        // finishing others.
        tweens.scaleTo(o, ScaleTarget::xy(2, 2), 0.25f, TweenEase::linear, count());
    });
    w.frames(15);
    EXPECT_EQ(o.localScale(), Vec3(0, 2, 1));
    // The second leg takes its first step in the frame after the first leg ends, so it too needs
    // exactly 15 frames. Only this leg carries the counter, hence one completion.
    w.frames(15);
    EXPECT_EQ(o.localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(completions, 1);
}

TEST(TweenFacade, WithNoTweenSystemAStartIsAnErrorLine) {
    engine::LogCapture log;
    // A bare engine instead of the test world, so there is no tween system to find. The start
    // returns 0 in place of a tween id and logs the error rather than failing.
    engine::Engine eng;
    SceneObject& o = eng.createObject("o");
    EXPECT_EQ(engine::Tween::moveTo(o, {1, 0, 0}, 1.f, TweenEase::linear), 0u);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "tween started with no tween system on the engine: nothing moves"));
}

}  // namespace
