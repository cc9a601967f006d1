/*
 * Moves, scales, rotates and fades objects, either by handing the change to the tween engine or by
 * stepping a progress value once a frame. Routines that use a tween share a flag with its
 * completion callback and sleep in waitForDone until the flag is set or the object is gone; an
 * unset flag afterwards means the effect was cut short, so the callback is skipped. Plain void
 * effects need no routine and call back straight from the tween. RippleScaleAnimate builds on
 * ScaleTo, and XInOutStackAnimation on Move and AxisPulse, which it starts as routines on its own
 * behaviour.
 */
#include "util/tween_fx.h"

#include <cmath>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void TweenFX::registerType(engine::TypeRegistry& r) {
    // No fields: a scene places one where effects are started as routines on it.
    r.type<TweenFX>("TweenFX");
}

using engine::NextFrame;
using engine::Routine;
using engine::ScaleTarget;
using engine::Vec2;
using engine::Vec3;
namespace Tween = engine::Tween;

namespace {

using Done = std::shared_ptr<bool>;

// The tween's completion sets the flag; it outlives the routine that waits on it, since the
// tween may end after the routine has been stopped.
Done makeDone() { return std::make_shared<bool>(false); }
std::function<void()> setter(const Done& done) {
    return [done] { *done = true; };
}

// An object switched off through a parent counts as gone too, because the whole hierarchy is
// asked. The handle is tested first, so a destroyed object is never dereferenced.
bool gone(const TweenFX::Object& o) { return !o || !o->activeInHierarchy(); }

// Waits a frame at a time until the flag is set, or until the object is gone (its tweens are
// dropped with it and never complete). The caller reads the flag to tell which.
Routine waitForDone(TweenFX::Object obj, Done done) {
    while (!*done && !gone(obj)) co_await NextFrame{};
}

float sinDegrees(float degrees) { return std::sin(degrees * engine::kDeg2Rad); }
// The share of the effect that one frame covers: a 0.02 s frame of a 0.5 s effect adds 0.04, so it
// takes about 25 frames. The sum can pass 1 on the last frame, and the callers rely on lerp
// clamping it.
float step(float dur) { return engine::Time::deltaTime() / dur; }

engine::Color lerpColor(engine::Color a, engine::Color b, float t) {
    return {engine::lerp(a.r, b.r, t), engine::lerp(a.g, b.g, t), engine::lerp(a.b, b.b, t), engine::lerp(a.a, b.a, t)};
}

// Calling an empty std::function throws, so optional callbacks go through this test.
void call(const TweenFX::Callback& fn) {
    if (fn) fn();
}

}  // namespace

Routine TweenFX::Move(Object obj, Vec2 from, Vec2 to, float time, TweenEase easeType,
                      std::function<void(engine::SceneObject&)> onComplete) {
    if (!obj) co_return;
    obj->setLocalPosition({from.x, from.y, 0.f});
    Done done = makeDone();
    Tween::moveTo(*obj, {to.x, to.y, 0.f}, time, easeType, setter(done));
    co_await waitForDone(obj, done);
    // The wait also ends when the object has gone, and only the flag tells the two cases apart.
    if (*done && onComplete) onComplete(*obj);
}

// The target is worked out once, at the start: from (10, 20, 5) by (3, 0) the object heads for
// (13, 20, 0). Unlike Move, which sets z to 0 before moving, this lets z travel there with the
// tween.
Routine TweenFX::MoveBy(Object obj, Vec2 by, float time, TweenEase easeType, Callback onComplete) {
    if (!obj) co_return;
    const Vec3 p = obj->localPosition();
    Done done = makeDone();
    Tween::moveTo(*obj, {p.x + by.x, p.y + by.y, 0.f}, time, easeType, setter(done));
    co_await waitForDone(obj, done);
    if (*done) call(onComplete);
}

void TweenFX::MoveAlongXxis(Object obj, Object targetT, float fromX, float toX, float time, TweenEase easeType,
                            Callback onComplete) {
    if (!obj || !targetT) return;
    // Read once, so the path does not follow targetT if it moves later.
    const Vec3 t = targetT->localPosition();
    obj->setLocalPosition({fromX, t.y, t.z});
    Tween::moveTo(*obj, {toX, t.y, t.z}, time, easeType, [onComplete] { call(onComplete); });
}

void TweenFX::MoveAlongYxis(Object obj, Object targetT, float fromY, float toY, float time, TweenEase easeType,
                            Callback onComplete) {
    if (!obj || !targetT) return;
    const Vec3 t = targetT->localPosition();
    obj->setLocalPosition({t.x, fromY, t.z});
    Tween::moveTo(*obj, {t.x, toY, t.z}, time, easeType, [onComplete] { call(onComplete); });
}

Routine TweenFX::Pulse(Object obj, float startScale, float time, Callback onComplete) {
    if (!obj) co_return;
    obj->setLocalScale({startScale, startScale, 1.f});
    // A startScale of 2 swells to 2.12.
    const float swell = static_cast<float>(1.06 * static_cast<double>(startScale));
    Done out = makeDone();
    Tween::scaleTo(*obj, ScaleTarget::xy(swell, swell), time, TweenEase::linear, setter(out));
    co_await waitForDone(obj, out);
    // An unset flag means the object is gone, so it must not be dereferenced for the way back. The
    // second tween starts only after the first has ended; otherwise both would drive the scale at
    // once.
    if (!*out) co_return;
    Done back = makeDone();
    Tween::scaleTo(*obj, ScaleTarget::xy(startScale, startScale), time, TweenEase::linear, setter(back));
    co_await waitForDone(obj, back);
    if (*back) call(onComplete);
}

void TweenFX::ScaleTo(Object obj, float sScale, float eScale, float time, TweenEase easeType, Callback onComplete) {
    if (!obj) return;
    obj->setLocalScale({sScale, sScale, sScale});
    // The handle is tested after the callback because the callback may destroy the object. Since
    // the exact scale is set last, it also overwrites any scale the callback gave this object.
    Tween::scaleTo(*obj, ScaleTarget::all({eScale, eScale, eScale}), time, easeType, [obj, eScale, onComplete] {
        call(onComplete);
        if (obj) obj->setLocalScale({eScale, eScale, eScale});
    });
}

void TweenFX::ScaleYTo(Object obj, float sScale, float eScale, float time, TweenEase easeType, Callback onComplete) {
    if (!obj) return;
    // Sets z to 1 and leaves x as it was; the tween below is given a target for y alone.
    obj->setLocalScale({obj->localScale().x, sScale, 1.f});
    Tween::scaleTo(*obj, {std::nullopt, eScale, std::nullopt}, time, easeType, [onComplete] { call(onComplete); });
}

// The routine can end before the last scalings do: it waits 0.2 s after starting a pair that takes
// 0.3 s. Code that needs the real end should count the onAnimComplete calls, remembering that an
// empty handle produces none.
Routine TweenFX::RippleScaleAnimate(bool isIn, std::vector<Object> objList, int sId, TweenEase easeType,
                                    bool scaleStartObj, std::function<void(int)> onAnimComplete) {
    const int count = static_cast<int>(objList.size());
    // An empty list is refused here as well, since no index lies within zero objects.
    if (sId < 0 || sId >= count) {
        engine::logError(engine::concat("RippleScaleAnimate: start index ", sId, " is outside the ", count, " objects"));
        co_return;
    }
    const float sScale = isIn ? 0.f : 1.f;
    const float eScale = isIn ? 1.f : 0.f;
    // Everything is hidden up front, because the outer objects get their turn only later and would
    // show at full size until then.
    if (isIn)
        for (auto& o : objList)
            if (o) o->setLocalScale({0.f, 0.f, 0.f});
    // Captures the routine's own variables by reference, which holds while the routine lives. The
    // inner callback copies onAnimComplete and k instead, because a tween may finish after the
    // routine has ended.
    auto scale = [&](int k, float from, float to, float time) {
        ScaleTo(objList[static_cast<std::size_t>(k)], from, to, time, easeType, [onAnimComplete, k] {
            if (onAnimComplete) onAnimComplete(k);
        });
    };
    // With scaleStartObj the first object runs 0 to 1.1 on the way in and 1.1 to 0 on the way out,
    // so it stands out from its neighbours.
    const float f = scaleStartObj ? 1.1f : 1.f;
    scale(sId, f * sScale, f * eScale, 0.5f);
    co_await engine::WaitSeconds{0.2f};
    for (int i = 1; i < count; ++i) {
        // With four objects and sId 1, the first round takes 0 and 2, the second only 3 as -1 is
        // skipped, and the third finds neither -2 nor 4 and ends the routine.
        const int sides[2] = {sId - i, sId + i};
        bool any = false;
        for (int k : sides) {
            if (k < 0 || k >= count) continue;
            any = true;
            const Object& o = objList[static_cast<std::size_t>(k)];
            // Going out starts from the object's present x scale, so one that is not at 1 does not
            // jump to 1 first.
            scale(k, isIn ? sScale : (o ? o->localScale().x : 0.f), eScale, 0.3f);
        }
        if (!any) co_return;
        co_await engine::WaitSeconds{0.2f};
    }
}

Routine TweenFX::SinScaleY(Object obj, float dur, Callback onComplete) {
    if (!obj) co_return;
    const float x = obj->localScale().x;
    const float startScale = obj->localScale().y;
    float t = 0.f;
    while (t < 1.f) {
        t += step(dur);
        // The swing starts at 0.3 and shrinks quickly at first: at t = 0.125 it is already down to
        // about 0.15. At t = 1 it is 0, which lands y on the start scale whatever the sine gives.
        const float amplitude = engine::lerp(0.3f, 0.f, std::pow(t, 0.33f));
        obj->setLocalScale({x, startScale + sinDegrees(engine::lerp(0.f, -1620.f, t)) * amplitude, 1.f});
        co_await NextFrame{};
        if (gone(obj)) co_return;
    }
    call(onComplete);
}

Routine TweenFX::FadeAlpha(Object obj, float alphaTo, float dur, Callback onComplete) {
    if (!obj) co_return;
    // Held as a handle so that the loop notices the image being destroyed while its object lives
    // on.
    engine::Handle<engine::Image> image(obj->getComponent<engine::Image>());
    if (!image) {
        engine::logError(engine::concat("FadeAlpha: \"", obj->name(), "\" has no image"));
        co_return;
    }
    const engine::Color start = image->color;
    engine::Color end = start;
    end.a = alphaTo;
    float t = 0.f;
    for (;;) {
        image->color = lerpColor(start, end, t);
        // Progress grows after drawing, so the start colour shows at once. With 0.25 s frames over
        // 1 s, t is drawn at 0, 0.25, 0.5, 0.75 and 1, and the next step leaves the loop.
        t += step(dur);
        if (t > 1.f) break;
        co_await NextFrame{};
        if (gone(obj) || !image) co_return;
    }
    image->color = end;
    call(onComplete);
}

Routine TweenFX::PopInPopOut(Object objT, float dur, float sAng, float eAng, bool popInExtra, float maxScale,
                             Callback onComplete) {
    if (!objT) co_return;
    // With popInExtra the sine is added to the present scale: from 1, angles 0 to 180 and maxScale
    // 0.2 go up to 1.2 and back to 1. Without it, angles 0 to 90 and maxScale 1 grow the object
    // from nothing to 1.
    const float base = popInExtra ? objT->localScale().x : 0.f;
    float t = 0.f;
    for (;;) {
        const float s = base + sinDegrees(engine::lerp(sAng, eAng, t)) * maxScale;
        objT->setLocalScale({s, s, 1.f});
        t += step(dur);
        if (t > 1.f) break;
        co_await NextFrame{};
        if (gone(objT)) co_return;
    }
    // Taken from eAng itself, since the last t drawn may fall short of 1.
    const float e = base + sinDegrees(eAng) * maxScale;
    objT->setLocalScale({e, e, 1.f});
    call(onComplete);
}

Routine TweenFX::FlipImage(Object obj, float time, std::function<void(int)> midFlipAction, int numFlips,
                           float toScale, Callback onCompleteAction) {
    if (!obj) co_return;
    const float defScale = obj->localScale().x;
    // Half of one flip's growth. For toScale 2 and two flips it is 0.5: the first flip squashes at
    // y 0.5 and opens to 1, the second squashes at 1.5 and opens to 2.
    const float dScale = toScale / static_cast<float>(numFlips) * 0.5f;
    float tarScale = toScale > 0.f ? dScale : defScale;
    const float half = time / static_cast<float>(numFlips) / 2.f;
    for (int i = 0; i < numFlips; ++i) {
        Done done = makeDone();
        const float squashedY = toScale > 0.f ? tarScale : defScale;
        const float opened = toScale > 0.f ? tarScale + dScale : defScale;
        // The closing half starts the opening half from its own completion, and only the opening
        // half sets the flag, so one wait covers both.
        Tween::scaleTo(*obj, {0.f, squashedY, std::nullopt}, half, TweenEase::linear,
                       [obj, i, opened, half, midFlipAction, done] {
                           if (midFlipAction) midFlipAction(i);
                           // midFlipAction may have destroyed the object. The flag then stays
                           // unset and the wait ends because the object is gone.
                           if (!obj) return;
                           Tween::scaleTo(*obj, ScaleTarget::xy(opened, opened), half, TweenEase::linear, setter(done));
                       });
        co_await waitForDone(obj, done);
        if (!*done) co_return;
        if (toScale > 0.f) tarScale += 2.f * dScale;
    }
    call(onCompleteAction);
}

Routine TweenFX::AxisPulse(Object obj, Vec3 axis, float maxScale, float dur, Callback onComplete) {
    if (!obj) co_return;
    const Vec3 base = obj->localPosition();
    // Normalised so that maxScale alone sets the distance: axis (-2, 0, 0) with maxScale 50 peaks
    // 50 units towards negative x. A zero axis leaves the object in place.
    const Vec3 dir = engine::normalizeOrZero(axis);
    float t = 0.f;
    while (t < 1.f) {
        t += step(dur);
        // Each offset is measured from the base, not from the last position, so errors do not add
        // up and the half sine ends back at the base.
        obj->setLocalPosition(base + dir * (sinDegrees(engine::lerp(0.f, 180.f, t)) * maxScale));
        co_await NextFrame{};
        if (gone(obj)) co_return;
    }
    call(onComplete);
}

void TweenFX::GetValue(Object gameObject, float sVal, float eVal, TweenEase easeType, float dur,
                       const std::string& callBack, Callback onComplete) {
    if (!gameObject) return;
    Tween::valueTo(*gameObject, sVal, eVal, dur, easeType, callBack, [onComplete] { call(onComplete); });
}

Routine TweenFX::SimpleValueChange(float sVal, float eVal, float dur, std::function<void(float)> onValueUpdate,
                                   Callback onComplete) {
    if (!onValueUpdate) {
        engine::logError("SimpleValueChange: no update callback given");
        co_return;
    }
    float t = 0.f;
    while (t < 1.f) {
        // Progress grows before the first call, so sVal itself is normally not reported: 0 to 10
        // over 1 s in 0.25 s frames gives 2.5, 5, 7.5 and 10. No object is watched here; stopping
        // the routine is what ends it early.
        t += step(dur);
        onValueUpdate(engine::lerp(sVal, eVal, t));
        co_await NextFrame{};
    }
    call(onComplete);
}

void TweenFX::PunchRotation(Object obj, Vec3 punchAmount, float time) {
    if (obj) Tween::punchRotation(*obj, punchAmount, time);
}

Routine TweenFX::FadeAlphaInOut(engine::Handle<engine::Image> image, float dur, bool loop, float startPerc,
                                Callback onHalfComplete, Callback onComplete) {
    if (!image) co_return;
    engine::Color clr = image->color;
    auto alive = [&] { return image && image->object().activeInHierarchy(); };
    if (loop) {
        // The sine is -1 at 270 degrees, so breathing begins fully transparent. This loop has no
        // way out but the image going away, so neither callback is called when loop is set.
        float angle = 270.f;
        for (;;) {
            angle += engine::Time::deltaTime() * 200.f;
            if (angle > 360.f) angle -= 360.f;
            clr.a = 0.5f + 0.5f * sinDegrees(angle);
            image->color = clr;
            co_await NextFrame{};
            if (!alive()) co_return;
        }
    }
    // A startPerc of 0.5 starts at 90 degrees, full alpha, and the image only fades out.
    const float startAngle = startPerc * 180.f;
    float t = 0.f;
    bool halfCalled = false;
    while (t < 1.f) {
        t += step(dur);
        // Half means half of the duration, which matches the alpha peak only when startPerc is 0.
        // A long frame that jumps from 0.4 past 1 still makes this call before onComplete.
        if (!halfCalled && t > 0.5f) {
            halfCalled = true;
            call(onHalfComplete);
        }
        clr.a = sinDegrees(engine::lerp(startAngle, 180.f, t));
        image->color = clr;
        co_await NextFrame{};
        if (!alive()) co_return;
    }
    clr.a = 0.f;
    image->color = clr;
    call(onComplete);
}

Routine TweenFX::XInOutStackAnimation(std::vector<Object> objList, std::vector<Vec3> defPosList, float startXOffset,
                                      bool isPopIn, bool isFromLeft) {
    const int n = static_cast<int>(objList.size());
    // One object slides as well as many; with none there is nothing to do.
    if (n == 0) co_return;
    // Positions are looked up by object index below, so extra ones do no harm but missing ones
    // would be read past the end.
    if (defPosList.size() < objList.size()) {
        engine::logError(engine::concat("XInOutStackAnimation: ", defPosList.size(), " default positions for ", n,
                                        " objects"));
        co_return;
    }
    const Vec3 dV{startXOffset, 0.f, 0.f};
    // Popping in from the left, or out to the right, walks from the last object to the first.
    const bool backwards = isPopIn == isFromLeft;
    // Three objects popping in from the left go in the order 2, 1, 0.
    const int first = backwards ? n - 1 : 0;
    const int last = backwards ? 0 : n - 1;
    const int stepBy = backwards ? -1 : 1;

    // All objects are placed before any moves, so those waiting for their turn already stand at
    // their start. With a default x of 100 and an offset of 400, popping in from the left starts
    // at -300.
    for (int k = 0; k < n; ++k) {
        const Object& o = objList[static_cast<std::size_t>(k)];
        if (!o) continue;
        const Vec3 def = defPosList[static_cast<std::size_t>(k)];
        o->setLocalPosition(!isPopIn ? def : isFromLeft ? def - dV : def + dV);
    }

    // Shared because the moves and pulses run as routines of their own and may still hold the flag
    // after this one has stopped.
    auto finished = std::make_shared<bool>(false);
    const Vec3 pulseAxis = isFromLeft ? Vec3(-1, 0, 0) : Vec3(1, 0, 0);
    // The arrival callback uses this, so it carries a handle to its own object and tests that
    // before starting a pulse.
    Object self(object());
    for (int k = first;; k += stepBy) {
        const Object& o = objList[static_cast<std::size_t>(k)];
        const Vec3 def = defPosList[static_cast<std::size_t>(k)];
        const Vec3 target = isPopIn ? def : isFromLeft ? def - dV : def + dV;
        const bool isLast = k == last;
        // An empty slot is skipped but still takes its 0.1 s in the sequence.
        if (o) {
            const Vec3 p = o->localPosition();
            startRoutine(Move(o, {p.x, p.y}, {target.x, target.y}, 0.4f, TweenEase::linear,
                              [this, self, isPopIn, isLast, pulseAxis, finished](engine::SceneObject& moved) {
                                  if (!isPopIn) {
                                      if (isLast) *finished = true;
                                      return;
                                  }
                                  if (!self) return;
                                  startRoutine(AxisPulse(Object(moved), pulseAxis, 50.f, 0.1f, [isLast, finished] {
                                      if (isLast) *finished = true;
                                  }));
                              }));
        }
        if (isLast) break;
        co_await engine::WaitSeconds{0.1f};
    }
    // The last object's arrival (or pulse) ends the animation; so does its being gone.
    const Object& lastObject = objList[static_cast<std::size_t>(last)];
    while (!*finished && !gone(lastObject)) co_await NextFrame{};
}

}  // namespace Skyrig
