// Keyframed animations: played once they end on their last keyframe, in game time; relative
// keys animate a copy where it stands; UI elements animate their anchoredPosition and colour.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/effects/animation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace {

using engine::Animation;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestWorld;

// For interpolated values, with a tolerance on each component. Where an animation must rest
// exactly on a key, the tests compare with EXPECT_EQ instead.
void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Fills only the scale channel; channels left empty are not animated. The object belongs to the
// world's engine, so the reference is good only while that world lives.
Animation& pop(TestWorld& w) {
    auto& anim = w.engine().createObject("Ring").addComponent<Animation>();
    anim.times = {0.f, 0.25f, 0.5f};  // on frames of 0.125 s, exact in binary
    anim.scales = {{1, 1, 1}, {3, 3, 3}, {2, 2, 2}};
    return anim;
}

TEST(AnimationTest, PlaysOnceAndEndsOnItsLastKeyframe) {
    TestWorld w(0.125f);
    Animation& anim = pop(w);
    w.frame();  // started
    EXPECT_FALSE(anim.isPlaying());
    anim.play();
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_EQ(anim.playCount(), 1);
    // No frame has run since play(), so the first key must be applied by the call itself.
    expectNear(anim.object().localScale(), {1, 1, 1}, "first key at once");
    w.frame();
    // 0.125 of the 0.25 s between the keys is half, so 1 + 0.5 * (3 - 1) = 2.
    expectNear(anim.object().localScale(), {2, 2, 2}, "0.125 s: half way between the first two keys");
    w.frames(2);
    // Two frames later the second pair is in use: (0.375 - 0.25) / 0.25 = 0.5, which gives 3 - 0.5
    // = 2.5.
    expectNear(anim.object().localScale(), {2.5f, 2.5f, 2.5f}, "0.375 s: half way between the last two");
    w.frame();  // 0.5 s
    EXPECT_FALSE(anim.isPlaying());
    // Compared without tolerance: the end must set the last key itself and not a value
    // interpolated close to it.
    EXPECT_EQ(anim.object().localScale(), Vec3(2, 2, 2));  // exactly the last key
    w.frames(5);
    EXPECT_EQ(anim.object().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(anim.playCount(), 1);
    // A finished animation can be played again; the count goes up and the first key is back before
    // the next frame.
    anim.play();  // again, from the start
    EXPECT_EQ(anim.playCount(), 2);
    expectNear(anim.object().localScale(), {1, 1, 1}, "replayed");
}

TEST(AnimationTest, RunsInGameTime) {
    // The clip lasts 0.5 s of game time. At time scale 0.5 a frame advances it by 0.0625 s, so it
    // takes 8 frames; at 0.25 it advances by 0.03125 s and takes 16. These steps are exact in
    // binary, so rounding can't add a frame.
    struct Case {
        float timeScale;
        int framesToEnd;  // of 0.125 s real time
    } cases[] = {{1.f, 4}, {0.5f, 8}, {0.25f, 16}};
    for (const auto& c : cases) {
        TestWorld w(0.125f);
        Animation& anim = pop(w);
        w.frame();
        w.engine().time().timeScale = c.timeScale;
        anim.play();
        int frames = 0;
        // The limit of 100 keeps an animation that never ends from hanging the test; the count
        // below then fails instead.
        while (anim.isPlaying() && frames < 100) {
            w.frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToEnd) << "time scale " << c.timeScale;
    }
}

TEST(AnimationTest, RelativeKeysAnimateFromWhereTheObjectIs) {
    TestWorld w(0.125f);
    auto& o = w.engine().createObject("Bonus");
    o.setLocalPosition({10, 20, 30});
    o.setLocalScale({2, 2, 2});
    auto& anim = o.addComponent<Animation>();
    anim.times = {0.f, 0.25f};
    // The first keys are the neutral ones, offset 0 and factor 1, so a relative animation begins
    // with the object just as it stands.
    anim.positions = {{0, 0, 0}, {0, 5, 0}};
    anim.scales = {{1, 1, 1}, {0.5f, 0.5f, 0.5f}};
    anim.relative = true;
    w.frame();
    anim.play();
    // 0.375 s is past the last key at 0.25 s, so the end values are checked: 20 + 5 = 25 for y and
    // 2 * 0.5 = 1 for the scale.
    w.frames(3);
    expectNear(o.localPosition(), {10, 25, 30}, "position added");
    expectNear(o.localScale(), {1, 1, 1}, "scale multiplied");
}

TEST(AnimationTest, UiElementAnimatesAnchoredPositionAndColours) {
    TestWorld w(0.125f);
    auto& canvas = w.engine().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& bar = w.engine().createObject("Bar", &canvas);
    auto& rect = bar.addComponent<engine::RectTransform>();
    auto& image = bar.addComponent<engine::Image>();
    // Green is in neither colour key, so the checks below can pass only if the animation wrote the
    // colour.
    image.color = Color(0, 1, 0, 1);
    auto& anim = bar.addComponent<Animation>();
    anim.times = {0.f, 0.25f};
    anim.positions = {{0, -100, 0}, {0, 0, 0}};
    anim.colors = {{1, 1, 1, 1}, {1, 0, 0, 1}};
    anim.alphas = {0.f, 1.f};
    w.frame();
    anim.play();
    // On an element with a RectTransform the position keys go to anchoredPosition, and the
    // object's own position follows from it: y is 360 at offset 0, hence 260 at -100.
    EXPECT_EQ(rect.anchoredPosition, Vec2(0, -100));
    EXPECT_NEAR(bar.position().y, 260.f, 1e-3f);  // moved at once, 100 below the centre
    // The colour key has alpha 1, yet the result is 0: the separate alpha channel has its say on
    // top of the colour channel.
    EXPECT_EQ(image.color, Color(1, 1, 1, 0));
    w.frames(3);
    EXPECT_EQ(rect.anchoredPosition, Vec2(0, 0));
    EXPECT_NEAR(bar.position().y, 360.f, 1e-3f);
    EXPECT_EQ(image.color, Color(1, 0, 0, 1));
}

TEST(AnimationTest, PlayByNameFindsTheClipOnTheObject) {
    TestWorld w(0.125f);
    auto& o = w.engine().createObject("Start");
    auto& grow = o.addComponent<Animation>();
    grow.clip = "grow";
    grow.times = {0.f, 0.1f};
    grow.scales = {{1, 1, 1}, {2, 2, 2}};
    // A second Animation on the same object; the clip names tell the two apart.
    auto& fade = o.addComponent<Animation>();
    fade.clip = "fade";
    fade.times = {0.f, 0.1f};
    fade.scales = {{1, 1, 1}, {0, 0, 0}};
    w.frame();
    // Opened after the starting frame, so it collects just what the play calls log.
    engine::LogCapture log;
    // Called on one component but started on its sibling: the name is looked up among the object's
    // animations, and the caller itself stays idle.
    grow.play("fade");
    EXPECT_EQ(fade.playCount(), 1);
    EXPECT_EQ(grow.playCount(), 0);
    grow.play("spin");
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Warning, "animation \"spin\" not found on \"Start\""));
    // The sum is still 1 from the fade, so an unknown name starts neither clip.
    EXPECT_EQ(grow.playCount() + fade.playCount(), 1);
}

TEST(AnimationTest, InconsistentKeysPlayNothingAndWarn) {
    // Each row breaks one rule: there must be keys, their times must not go backwards (0.5 then
    // 0.2 does), and a channel in use needs one value per time.
    struct Case {
        const char* what;
        std::vector<float> times;
        std::vector<Vec3> scales;
        const char* problem;
    } cases[] = {
        {"no keys", {}, {}, "no keyframes"},
        {"times backwards", {0.f, 0.5f, 0.2f}, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, "key times go backwards"},
        {"fewer values than times", {0.f, 0.5f}, {{1, 1, 1}}, "a channel has not one value per key time"},
    };
    for (const auto& c : cases) {
        TestWorld w(0.125f);
        auto& anim = w.engine().createObject("Ring").addComponent<Animation>();
        anim.clip = "bad";
        anim.times = c.times;
        anim.scales = c.scales;
        w.frame();
        engine::LogCapture log;
        anim.play();
        EXPECT_FALSE(anim.isPlaying()) << c.what;
        // A refused play is not counted, so playCount() tells how often an animation really began.
        EXPECT_EQ(anim.playCount(), 0) << c.what;
        EXPECT_EQ(anim.object().localScale(), Vec3(1, 1, 1)) << c.what;
        EXPECT_TRUE(log.containsAt(engine::LogLevel::Warning,
                                   std::string("animation \"bad\" on \"Ring\" not played: ") + c.problem))
            << c.what;
    }
}

TEST(AnimationTest, PlayOnAwakeAndLoopFromTheScene) {
    TestWorld w(0.125f);
    auto roots = w.loadText(R"({"objects": [{"name": "Blink", "components": [
      {"type": "Animation", "playOnAwake": true, "loop": true, "times": [0, 0.5], "scales": [[0, 0, 0], [4, 4, 4]]}]}]})");
    // Must stop the test on failure, since roots[0] is read next.
    ASSERT_EQ(roots.size(), 1u);
    auto* anim = roots[0]->getComponent<Animation>();
    // No frame has been run here since loading, so playOnAwake takes effect during the load.
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->playCount(), 1);
    w.frames(6);  // 0.75 s: once round and half way again
    EXPECT_TRUE(anim->isPlaying());
    // 0.75 s into a 0.5 s loop leaves 0.25 s, half way from 0 to 4, hence 2.
    EXPECT_NEAR(roots[0]->localScale().x, 2.f, 1e-4f);
    // Stopping neither rewinds nor jumps to the last key, so the scale stays at 2 through the
    // following frames.
    anim->stop();
    w.frames(2);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(roots[0]->localScale().x, 2.f, 1e-4f);  // stopped where it was
}

}  // namespace
