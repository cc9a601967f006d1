// The tween effects on a headless world at 60 frames a second, started as routines on a
// TweenFX host: where each leaves its objects, when its callbacks come, and that an effect
// ends with the object it animates.
#include "util/tween_fx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using Skyrig::TweenFX;

// The world is declared first because fx and o are references to objects made in it. Time moves
// only when a test runs frames, so the expected times below are frame counts over 60, and
// tolerances such as 1.5 / 60 mean a frame and a half.
class TweenFxTest : public ::testing::Test {
protected:
    testing_support::TestWorld w;
    TweenFX& fx = w.engine().createObject("fx").addComponent<TweenFX>();
    SceneObject& o = w.engine().createObject("o");

    double now() { return w.engine().time().time; }
    std::uint64_t frame() { return w.engine().time().frameCount; }
    bool routinesDone() { return w.engine().runningRoutineCount() == 0; }
    std::vector<TweenFX::Object> row(int n) {
        std::vector<TweenFX::Object> out;
        for (int i = 0; i < n; ++i) out.emplace_back(w.engine().createObject(engine::concat("r", i)));
        return out;
    }
};

TEST_F(TweenFxTest, MoveGoesFromToAndHandsTheObjectOnAtTheNextStep) {
    // A start off the path, z included, shows that the effect places the object itself.
    o.setLocalPosition({5, 5, 5});
    SceneObject* got = nullptr;
    std::uint64_t at = 0;
    fx.startRoutine(TweenFX::Move(o, {0, 0}, {100, 0}, 1.f, engine::TweenEase::linear, [&](SceneObject& moved) {
        got = &moved;
        at = frame();
    }));
    // No frame has run yet: startRoutine carries the effect through its first step at once.
    EXPECT_EQ(o.localPosition(), Vec3(0, 0, 0));
    // 30 frames are 0.5 s of the 1 s move, so linear easing stands at 50 of 100.
    w.frames(30);
    EXPECT_NEAR(o.localPosition().x, 50.f, 1e-3f);
    w.frames(30);  // the tween ends in frame 60
    EXPECT_EQ(o.localPosition(), Vec3(100, 0, 0));
    // The tween has landed, but the routine waiting on it resumes a frame later, so the callback
    // comes in frame 61.
    EXPECT_EQ(got, nullptr);
    w.frame();
    EXPECT_EQ(got, &o);
    EXPECT_EQ(at, 61u);
    EXPECT_TRUE(routinesDone());
}

TEST_F(TweenFxTest, AMoveOnAnObjectDestroyedOnTheWayEndsWithoutItsCallback) {
    int calls = 0;
    fx.startRoutine(TweenFX::Move(o, {0, 0}, {100, 0}, 1.f, engine::TweenEase::easeInOutQuad,
                                  [&](SceneObject&) { ++calls; }));
    // A third of a second in, the move is still under way when its object goes.
    w.frames(20);
    w.engine().destroy(o);
    // This runs on to frame 80, past frame 60 where the move would have ended, so a late callback
    // would be counted.
    w.frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(routinesDone());
    EXPECT_EQ(w.tweens().runningCount(), 0u);
}

TEST_F(TweenFxTest, PulseSwellsSixPercentAndBack) {
    int calls = 0;
    float peak = 0;
    fx.startRoutine(TweenFX::Pulse(o, 1.f, 0.2f, [&] { ++calls; }));
    EXPECT_EQ(o.localScale(), Vec3(1, 1, 1));
    while (now() < 0.5) {
        w.frame();
        // The top falls somewhere inside the run, so the greatest scale seen is kept. The exact
        // check below needs some frame to show the full 1.06.
        peak = std::max(peak, o.localScale().x);
        EXPECT_EQ(o.localScale().x, o.localScale().y);
    }
    EXPECT_FLOAT_EQ(peak, 1.06f);
    EXPECT_EQ(o.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(calls, 1);
}

// An object d places from the start one is expected to complete at 0.5 + 0.2 * (d - 1) seconds,
// and the start object at 0.5 like its neighbours. With five objects and start index 2, the outer
// ones have d = 2 and complete at 0.7. The routine is over 0.2 * (farthest d + 1) seconds in, here
// 0.6, before its last tweens are.
TEST_F(TweenFxTest, RippleSpreadsFromTheStartObjectOneStepEveryFifthOfASecond) {
    struct Case {
        const char* what;
        bool isIn;
        int count;
        int sId;
        bool scaleStartObj;
        std::vector<float> endScale;       // x of each object at the end
        std::vector<double> completeAt;    // seconds, per index
        double routineEndsAt;              // seconds
    };
    const Case cases[] = {
        {"in, five from the middle, the start object to 1.1", true, 5, 2, true, {1, 1, 1.1f, 1, 1},
         {0.7, 0.5, 0.5, 0.5, 0.7}, 0.6},
        {"out, five from the first", false, 5, 0, false, {0, 0, 0, 0, 0}, {0.5, 0.5, 0.7, 0.9, 1.1}, 1.0},
        {"in, one object", true, 1, 0, false, {1}, {0.5}, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto objs = row(c.count);
        // -1 marks an index that has not completed. The callback checks for it, so a second call
        // for the same index fails.
        std::vector<double> completed(static_cast<std::size_t>(c.count), -1);
        std::vector<int> order;
        const double t0 = now();
        fx.startRoutine(TweenFX::RippleScaleAnimate(c.isIn, objs, c.sId, engine::TweenEase::linear, c.scaleStartObj,
                                                    [&](int k) {
                                                        EXPECT_LT(completed[static_cast<std::size_t>(k)], 0) << k;
                                                        completed[static_cast<std::size_t>(k)] = now() - t0;
                                                        order.push_back(k);
                                                    }));
        // Growing in hides the whole row at once, including objects whose turn comes later.
        if (c.isIn) {
            for (auto& r : objs) EXPECT_EQ(r->localScale(), Vec3(0, 0, 0));
        }
        double routineEnd = -1;
        // The loop goes on after the routine has ended, since the tweens it started outlast it:
        // the last one in the second case completes at 1.1 s.
        while (now() - t0 < 1.5) {
            w.frame();
            if (routineEnd < 0 && routinesDone()) routineEnd = now() - t0;
        }
        for (int k = 0; k < c.count; ++k) {
            const auto i = static_cast<std::size_t>(k);
            EXPECT_FLOAT_EQ(objs[i]->localScale().x, c.endScale[i]) << k;
            // Within the frame a tween starting on a wait's end loses to rounding.
            EXPECT_NEAR(completed[i], c.completeAt[i], 1.5 / 60) << k;
        }
        EXPECT_NEAR(routineEnd, c.routineEndsAt, 1.5 / 60);
        // Together with the check against a second call, this count shows that each index
        // completed exactly once.
        EXPECT_EQ(order.size(), static_cast<std::size_t>(c.count));
    }
}

TEST_F(TweenFxTest, FlipImageSquashesAndGrowsToItsScale) {
    o.setLocalScale({1, 1, 1});
    std::vector<int> mids;
    std::vector<Vec3> atMid;
    std::vector<double> midAt;
    int done = 0;
    fx.startRoutine(TweenFX::FlipImage(
        o, 1.f,
        [&](int i) {
            mids.push_back(i);
            atMid.push_back(o.localScale());
            midAt.push_back(now());
        },
        2, 2.f, [&] { ++done; }));
    // This stops at the first frame that sees the end, so now() can be checked as the end time
    // below; the 2 s limit keeps a stuck effect from hanging the test.
    w.runUntil([&] { return done > 0; }, 2.0);
    EXPECT_EQ(mids, (std::vector<int>{0, 1}));
    ASSERT_EQ(atMid.size(), 2u);
    // Two flips make four legs of 0.25 s. The expected heights fit growth to 2 in quarters: 2 *
    // 1/4 = 0.5 at the first middle and 2 * 3/4 = 1.5 at the second, with the width at 0 both
    // times.
    EXPECT_EQ(atMid[0], Vec3(0, 0.5f, 1));
    EXPECT_EQ(atMid[1], Vec3(0, 1.5f, 1));
    EXPECT_NEAR(midAt[0], 0.25, 1.5 / 60);
    EXPECT_EQ(o.localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(now(), 1.0, 4.0 / 60);  // four legs, each seen a step after it ends
}

TEST_F(TweenFxTest, FadeAlphaInOutRisesToOneAtHalfTimeAndFallsBack) {
    auto& image = o.addComponent<engine::Image>();
    image.color = {0.2f, 0.4f, 0.6f, 0.f};
    int halves = 0, done = 0;
    double halfAt = -1;
    float peak = 0;
    double peakAt = 0;
    fx.startRoutine(TweenFX::FadeAlphaInOut(image, 2.f, false, 0.f, [&] {
        ++halves;
        halfAt = now();
    }, [&] { ++done; }));
    while (now() < 2.5) {
        w.frame();
        // The strict comparison keeps the first frame that reached the top, so peakAt does not
        // drift while the alpha holds still.
        if (image.color.a > peak) {
            peak = image.color.a;
            peakAt = now();
        }
    }
    EXPECT_NEAR(peak, 1.f, 1e-3f);
    EXPECT_NEAR(peakAt, 1.0, 1.5 / 60);
    EXPECT_EQ(halves, 1);
    // The half-time callback comes after the frame at 1.0 s, and fewer than three frames late.
    EXPECT_GT(halfAt, 1.0);
    EXPECT_LT(halfAt, 1.05);
    // Only the alpha may change; the red, green and blue set above must come through untouched.
    EXPECT_EQ(image.color, (engine::Color{0.2f, 0.4f, 0.6f, 0.f}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenFxTest, FadeAlphaInOutLoopBreathesWithA1Point8SecondCycle) {
    auto& image = o.addComponent<engine::Image>();
    std::vector<float> alphas;
    fx.startRoutine(TweenFX::FadeAlphaInOut(image, 1.f, true, 0.f, {}, {}));
    // Index i is read after frame i + 1, so its time is (i + 1) / 60 s: index 53 is 0.9 s and
    // index 107 is 1.8 s.
    for (int i = 0; i < 216; ++i) {  // two cycles
        w.frame();
        alphas.push_back(image.color.a);
    }
    // 200 degrees a second from 270: the bottom at the start and every 1.8 s.
    EXPECT_NEAR(alphas[0], 0.5f + 0.5f * std::sin((270 + 200.f / 60) * engine::kDeg2Rad), 1e-4f);
    // 200 degrees a second for 0.9 s adds 180 to the starting 270, and the sine of 450 degrees is
    // 1, which gives alpha 1.
    EXPECT_NEAR(alphas[53], 1.f, 1e-3f);   // 0.9 s: the top
    EXPECT_NEAR(alphas[107], 0.f, 1e-3f);  // 1.8 s: the bottom again
    // A looping fade has no end of its own, so its routine is still running here.
    EXPECT_FALSE(routinesDone());
}

TEST_F(TweenFxTest, StackSlidesInFromTheRightOneAfterAnotherAndPulses) {
    auto objs = row(3);
    const std::vector<Vec3> defs{{0, 0, 0}, {0, -50, 0}, {0, -100, 0}};
    fx.startRoutine(fx.XInOutStackAnimation(objs, defs, 300.f, true, false));
    // All three are set 300 to the right of their places straight away, though they set off one
    // after another.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(objs[static_cast<std::size_t>(k)]->localPosition(), defs[k] + Vec3(300, 0, 0));

    // When each object leaves its start, arrives, and reaches its pulse's far point.
    std::vector<double> left(3, -1), arrived(3, -1);
    std::vector<float> farthest(3, 0);
    double endedAt = -1;
    while (now() < 1.5) {
        w.frame();
        for (std::size_t k = 0; k < 3; ++k) {
            const float x = objs[k]->localPosition().x;
            if (left[k] < 0 && x < 300) left[k] = now();
            // An exact comparison works because the slide must land on its end value and not
            // merely near it.
            if (arrived[k] < 0 && x == 0) arrived[k] = now();
            // Counted only after arrival; otherwise the slide in from 300 would hide the pulse's
            // 50.
            if (arrived[k] >= 0) farthest[k] = std::max(farthest[k], x);
        }
        if (endedAt < 0 && routinesDone()) endedAt = now();
    }
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Object k sets off 0.1 * k seconds in and is first seen moved a frame later: for k = 2,
        // about 0.217 s.
        EXPECT_NEAR(left[k], 0.1 * static_cast<double>(k) + 1 / 60.0, 1.5 / 60);
        // The slide takes 0.4 s, less the frame that had passed before the object was seen to
        // move.
        EXPECT_NEAR(arrived[k] - left[k], 0.4 - 1 / 60.0, 1.5 / 60);
        EXPECT_NEAR(farthest[k], 50.f, 0.5f);
        EXPECT_LT(engine::distance(objs[k]->localPosition(), defs[k]), 1e-4f);  // sin(180 degrees) in float
    }
    EXPECT_NEAR(endedAt, 0.2 + 0.4 + 0.1, 3.5 / 60);
}

TEST_F(TweenFxTest, SimpleValueChangeRisesToExactlyItsEnd) {
    std::vector<float> values;
    int done = 0;
    fx.startRoutine(TweenFX::SimpleValueChange(0, 10, 1.f, [&](float v) { values.push_back(v); }, [&] { ++done; }));
    // Ten frames more than the second it takes, so a call after the end would show up in values.
    w.frames(70);
    // One call as it starts, then one a frame for a second of float steps.
    ASSERT_GE(values.size(), 60u);
    // Adding up 1/60 in float can fall just short of 1 s and need another step, so the count has
    // some room.
    EXPECT_LE(values.size(), 62u);
    // Strictly rising also means that no value, the end one included, is reported twice.
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
    EXPECT_EQ(values.back(), 10.f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenFxTest, TheFrameByFrameEffectsEndWhereTheirCurvesDo) {
    struct Case {
        const char* what;
        // Sets the object up and returns the effect's routine, which the loop below starts.
        std::function<engine::Routine(SceneObject&, std::function<void()>)> start;
        std::function<void(SceneObject&)> check;
    };
    const Case cases[] = {
        {"SinScaleY settles on its start scale",
         [](SceneObject& s, auto done) {
             // Different x and y scales show that x is left alone and y comes back to its own
             // start, not to 1.
             s.setLocalScale({2, 3, 1});
             return TweenFX::SinScaleY(s, 0.5f, done);
         },
         [](SceneObject& s) {
             EXPECT_EQ(s.localScale().x, 2.f);
             EXPECT_NEAR(s.localScale().y, 3.f, 1e-5f);
         }},
        {"PopInPopOut ends on base + sin(eAng) * maxScale",
         [](SceneObject& s, auto done) {
             // The expected end is 0.5 + sin(90 degrees) * 2 = 2.5 in x and y, while z keeps its
             // 1.
             s.setLocalScale({0.5f, 0.5f, 1});
             return TweenFX::PopInPopOut(s, 0.5f, 0, 90, true, 2.f, done);
         },
         [](SceneObject& s) { EXPECT_EQ(s.localScale(), Vec3(2.5f, 2.5f, 1)); }},
        {"AxisPulse goes out along its axis and back",
         [](SceneObject& s, auto done) {
             // A start away from the origin shows that the pulse is added to where the object
             // stands.
             s.setLocalPosition({1, 2, 3});
             return TweenFX::AxisPulse(s, {0, 2, 0}, 10.f, 0.5f, done);
         },
         [](SceneObject& s) { EXPECT_LT(engine::distance(s.localPosition(), {1, 2, 3}), 1e-4f); }},
        {"FadeAlpha sets the end colour exactly",
         [](SceneObject& s, auto done) {
             s.addComponent<engine::Image>().color = {1, 0, 0, 1};
             return TweenFX::FadeAlpha(s, 0.25f, 0.5f, done);
         },
         [](SceneObject& s) { EXPECT_EQ(s.getComponent<engine::Image>()->color, (engine::Color{1, 0, 0, 0.25f})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so no scale, position or Image carries over from the one
        // before.
        SceneObject& s = w.engine().createObject(c.what);
        int done = 0;
        fx.startRoutine(c.start(s, [&done] { ++done; }));
        // 40 frames are about 0.67 s, enough for the 0.5 s effects and the step in which they call
        // back.
        w.frames(40);
        EXPECT_EQ(done, 1);
        c.check(s);
        EXPECT_TRUE(routinesDone());
    }
}

// These effects are plain calls with no routine to start: the tween system carries them on. Each
// leaves the object at its start value before any frame runs. The calls share one object, so the
// state left by one is the start of the next.
TEST_F(TweenFxTest, TheTweenHandingEffectsEndOnTheirTargets) {
    SceneObject& lender = w.engine().createObject("lender");
    // The lender supplies y and z, so the object must take 7 and 9 while its x goes from -10 to
    // 10.
    lender.setLocalPosition({0, 7, 9});
    int done = 0;
    TweenFX::MoveAlongXxis(o, lender, -10, 10, 0.25f, engine::TweenEase::easeOutCubic, [&] { ++done; });
    EXPECT_EQ(o.localPosition(), Vec3(-10, 7, 9));
    // 0.25 s is 15 frames; the sixteenth covers a tween that rounding leaves just short of its
    // end.
    w.frames(16);
    EXPECT_EQ(o.localPosition(), Vec3(10, 7, 9));

    TweenFX::ScaleTo(o, 0.f, 1.5f, 0.25f, engine::TweenEase::easeOutBack, [&] { ++done; });
    EXPECT_EQ(o.localScale(), Vec3(0, 0, 0));
    w.frames(16);
    EXPECT_EQ(o.localScale(), Vec3(1.5f, 1.5f, 1.5f));

    TweenFX::ScaleYTo(o, 0.f, 2.f, 0.25f, engine::TweenEase::linear, [&] { ++done; });
    // x keeps the 1.5 from the step before, y starts at 0, and z is set to 1, not kept at 1.5.
    EXPECT_EQ(o.localScale(), Vec3(1.5f, 0, 1));
    w.frames(16);
    EXPECT_EQ(o.localScale(), Vec3(1.5f, 2, 1));
    // One callback from each of the three effects.
    EXPECT_EQ(done, 3);
}

}  // namespace
