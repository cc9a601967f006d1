#pragma once
// The tween engine: moves, scales and shakes scene objects and animates values over a
// duration with an easing curve, on the frame loop, in scaled game time.
//
// - A tween started during frame N takes its first step in frame N+1, in the subsystems' late
//   phase (after behaviours and routines), by that frame's deltaTime; so a 1 s tween at 60
//   frames a second ends exactly 60 frames on, and a routine waiting for its completion sees
//   it at its next step. A time scale of 0 holds every tween where it is.
// - The last step puts the property exactly on its end value and then runs the completion
//   callback, once. A duration of 0 (or less) ends at the first step.
// - A tween ends with its object: when the target is destroyed or no longer active in the
//   hierarchy, the tween is dropped at its next step without touching anything and without
//   its completion. It is never resumed when the object comes back.
// - Tweens of different kinds, and of the same kind, run side by side; where two animate the
//   same property of one object, the one started later writes last each frame. The one
//   exception is punch-rotation: a new punch on an object already being punched takes over
//   the running one and shakes about the same rest rotation, so repeated punches never leave
//   the object turned.
//
// Tweens are plain records in one array, stepped in place: a running tween costs no
// allocation per frame (what a tween needs is allocated when it starts).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/subsystem.h"
#include "platform/tween/tween_ease.h"
#include "platform/tween/value_methods.h"

namespace engine {

// Identifies a started tween, for stop(). 0 is "none".
using TweenId = std::uint64_t;

// Target scale per axis of a scale-to; an axis without a value is left alone.
struct ScaleTarget {
    std::optional<float> x, y, z;
    static ScaleTarget all(Vec3 s) { return {s.x, s.y, s.z}; }
    static ScaleTarget xy(float x, float y) { return {x, y, std::nullopt}; }
};

class TweenSystem final : public Subsystem {
public:
    TweenSystem();

    // Local position to `target` (the object's local coordinates).
    TweenId moveTo(SceneObject& object, Vec3 target, float duration, TweenEase ease,
                   std::function<void()> onComplete = {});
    // Local scale to `target` on the axes it names.
    TweenId scaleTo(SceneObject& object, ScaleTarget target, float duration, TweenEase ease,
                    std::function<void()> onComplete = {});
    // A value from `from` to `to`; each step calls the float method `method` (see
    // ValueMethods) on the object's components with the value, the last step with `to`. A
    // name no component of the object has is an error line, and the tween still runs to its
    // completion.
    TweenId valueTo(SceneObject& object, float from, float to, float duration, TweenEase ease,
                    const std::string& method, std::function<void()> onComplete = {});
    // The same with the update handed to a function (code that has one at hand).
    TweenId valueTo(SceneObject& object, float from, float to, float duration, TweenEase ease,
                    std::function<void(float)> onUpdate, std::function<void()> onComplete = {});
    // A rotation shake of up to `amount` degrees per axis about the local rotation it starts
    // from, dying back to exactly that rotation (the punch curve).
    TweenId punchRotation(SceneObject& object, Vec3 amount, float duration, std::function<void()> onComplete = {});

    // Ends a tween without its completion. Unknown or finished ids do nothing.
    void stop(TweenId id);
    // Ends every tween of an object without their completions.
    void stopAll(const SceneObject& object);
    bool isRunning(TweenId id) const;
    // Tweens that have not ended.
    std::size_t runningCount() const;

    void lateFrame() override;
    // Before the UI's layout and drawing, so a moved panel is drawn where it now is.
    int order() const override { return -90; }

private:
    enum class Kind : std::uint8_t { Move, Scale, Value, Punch };
    struct Tween {
        TweenId id = 0;
        Kind kind = Kind::Move;
        TweenEase ease = TweenEase::linear;
        bool ended = false;
        bool scaleAxis[3] = {false, false, false};
        std::uint64_t startFrame = 0;
        float duration = 0.f;
        double elapsed = 0.0;  // summed in double: sixty float steps of 1/60 make a whole second
        Handle<SceneObject> object;
        Vec3 from{0.f};
        Vec3 to{0.f};
        Quat rest{1, 0, 0, 0};  // punch-rotation: the rotation it shakes about
        std::vector<ValueMethods::Receiver> receivers;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
    };

    // A value tween's record: the object, the ends, the time and the curve; the update comes after.
    static Tween valueTween(SceneObject& object, float from, float to, float duration, TweenEase ease);
    TweenId add(Tween t);
    bool step(Tween& t, float dt);  // true when the tween has run its last step
    void apply(Tween& t, float eased, bool atEnd);
    void compact();

    std::vector<Tween> tweens_;
    std::vector<Tween> incoming_;  // started while tweens_ is being stepped
    std::vector<std::function<void()>> completions_;  // kept between frames: no allocation
    TweenId nextId_ = 1;
    bool stepping_ = false;
};

// Facade over the current engine's tween system, for game code. With no tween system on the
// engine, each start is an error line and returns 0 (nothing runs, nothing completes).
namespace Tween {
TweenSystem* system();
TweenId moveTo(SceneObject& object, Vec3 target, float duration, TweenEase ease, std::function<void()> onComplete = {});
TweenId scaleTo(SceneObject& object, ScaleTarget target, float duration, TweenEase ease,
                std::function<void()> onComplete = {});
TweenId valueTo(SceneObject& object, float from, float to, float duration, TweenEase ease, const std::string& method,
                std::function<void()> onComplete = {});
TweenId punchRotation(SceneObject& object, Vec3 amount, float duration, std::function<void()> onComplete = {});
void stopAll(const SceneObject& object);
}  // namespace Tween

}  // namespace engine
