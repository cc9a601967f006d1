#pragma once
// Ready-made animations of UI elements and objects. Some hand the work to the engine's tween
// engine (move-to, scale-to, value-to, punch-rotation) and wait for its completion; the others
// animate frame by frame with sine curves over a progress t that grows by the scaled frame
// time over the duration. Angles are in degrees; Lerp clamps its t to 0..1.
//
// The effects that return a routine do nothing until the caller starts it on one of its own
// behaviours (`behaviour.startRoutine(TweenFX::Pulse(obj, 1, 0.2f, {}))`); the others start
// their tweens at once. An effect ends with the object it animates: once that object is
// destroyed or deactivated nothing of it runs again, its completion callback included.
// Optional callbacks are called only when given.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_ease.h"
#include "platform/ui/image.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

using engine::TweenEase;

class TweenFX : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    using Object = engine::Handle<engine::SceneObject>;
    using Callback = std::function<void()>;

    // Local position to (from.x, from.y, 0), then a move-to (to.x, to.y, 0); onComplete gets
    // the object at the routine's first step after the move has ended.
    static engine::Routine Move(Object obj, engine::Vec2 from, engine::Vec2 to, float time, TweenEase easeType,
                                std::function<void(engine::SceneObject&)> onComplete);
    // Move-to the local position plus (by.x, by.y), z to 0, from wherever the object is.
    static engine::Routine MoveBy(Object obj, engine::Vec2 by, float time, TweenEase easeType, Callback onComplete);
    // From (fromX, targetT's local y and z) to (toX, the same y and z); targetT is another
    // object whose placement lends the other two coordinates.
    static void MoveAlongXxis(Object obj, Object targetT, float fromX, float toX, float time, TweenEase easeType,
                              Callback onComplete);
    static void MoveAlongYxis(Object obj, Object targetT, float fromY, float toY, float time, TweenEase easeType,
                              Callback onComplete);
    // A 6 % swell of x and y and back, each half taking the whole `time`, linear.
    static engine::Routine Pulse(Object obj, float startScale, float time, Callback onComplete);
    // Scale (sScale, sScale, sScale) to eScale on all axes; after onComplete the scale is set
    // exactly to eScale.
    static void ScaleTo(Object obj, float sScale, float eScale, float time, TweenEase easeType, Callback onComplete);
    // Scale (x, sScale, 1) to y = eScale.
    static void ScaleYTo(Object obj, float sScale, float eScale, float time, TweenEase easeType, Callback onComplete);
    // Scales a row in (0 -> 1) or out (1 -> 0) from index sId to both sides, a step every
    // 0.2 s; onAnimComplete gets each object's index when its scale-to ends.
    static engine::Routine RippleScaleAnimate(bool isIn, std::vector<Object> objList, int sId, TweenEase easeType,
                                              bool scaleStartObj, std::function<void(int)> onAnimComplete);
    // A damped vertical wobble of four and a half turns that settles on the start scale.
    static engine::Routine SinScaleY(Object obj, float dur, Callback onComplete);
    // The UI image's colour to the same colour with alpha alphaTo.
    static engine::Routine FadeAlpha(Object obj, float alphaTo, float dur, Callback onComplete);
    // Scale (s, s, 1), s = base + sin(Lerp(sAng, eAng, t)) * maxScale; base is the current x
    // scale when popInExtra, else 0.
    static engine::Routine PopInPopOut(Object objT, float dur, float sAng, float eAng, bool popInExtra, float maxScale,
                                       Callback onComplete);
    // numFlips card-flip squashes; with toScale > 0 the object grows to toScale on the way.
    // midFlipAction gets each flip's index at its midpoint, when the x scale is 0.
    static engine::Routine FlipImage(Object obj, float time, std::function<void(int)> midFlipAction, int numFlips,
                                     float toScale, Callback onCompleteAction);
    // Out along `axis` by maxScale and back, on a half sine.
    static engine::Routine AxisPulse(Object obj, engine::Vec3 axis, float maxScale, float dur, Callback onComplete);
    // A value-to tween whose updates call the float method named callBack on gameObject.
    static void GetValue(Object gameObject, float sVal, float eVal, TweenEase easeType, float dur,
                         const std::string& callBack, Callback onComplete);
    // Lerp(sVal, eVal, t) to onValueUpdate once a frame, the last call with eVal exactly.
    static engine::Routine SimpleValueChange(float sVal, float eVal, float dur, std::function<void(float)> onValueUpdate,
                                             Callback onComplete);
    static void PunchRotation(Object obj, engine::Vec3 punchAmount, float time);
    // The image's alpha on a sine: endless breathing (loop, one cycle in 1.8 s), or one rise
    // and fall over dur from startPerc of the way.
    static engine::Routine FadeAlphaInOut(engine::Handle<engine::Image> image, float dur, bool loop, float startPerc,
                                          Callback onHalfComplete, Callback onComplete);
    // Slides a stack in to, or out from, its default positions one object after another,
    // 0.1 s apart; objects popping in pulse outwards on arrival. Starts its moves and pulses
    // as routines on this TweenFX, so this object must be active.
    engine::Routine XInOutStackAnimation(std::vector<Object> objList, std::vector<engine::Vec3> defPosList,
                                         float startXOffset, bool isPopIn, bool isFromLeft);
};

}  // namespace Skyrig
