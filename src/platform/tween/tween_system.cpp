/*
 * Starts, steps and ends tweens held as records in one array. Each start call fills a record and
 * hands it to add(), and lateFrame() later ages it, turns its progress into an eased fraction and
 * writes the result to the object or its receivers. While that loop runs, stepping_ sends new
 * records to incoming_ and makes stops only set a flag; compact() then drops the ended records and
 * merges the new ones before the completions run. The free functions at the end forward to the
 * current engine's system.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

namespace {
constexpr std::size_t kInitialCapacity = 256;

// An inactive object counts as gone just like a destroyed one, so deactivating a target ends its
// tweens for good.
bool targetGone(const SceneObject* o) { return !o || !o->activeInHierarchy() || o->isDestroyRequested(); }
std::uint64_t frameNow() {
    Engine* e = Engine::currentOrNull();
    return e ? e->time().frameCount : 0;
}
}  // namespace

TweenSystem::TweenSystem() {
    tweens_.reserve(kInitialCapacity);
    completions_.reserve(kInitialCapacity);
}

// While lateFrame() steps, it holds a reference into tweens_, and a push_back there could
// reallocate the array under it. A tween started from an update callback therefore waits in
// incoming_.
TweenId TweenSystem::add(Tween t) {
    t.id = nextId_++;
    // lateFrame() compares this with its own frame number to skip a tween on the frame it was
    // started.
    t.startFrame = frameNow();
    const TweenId id = t.id;
    (stepping_ ? incoming_ : tweens_).push_back(std::move(t));
    return id;
}

TweenId TweenSystem::moveTo(SceneObject& object, Vec3 target, float duration, TweenEase ease,
                            std::function<void()> onComplete) {
    Tween t;
    t.kind = Kind::Move;
    t.object = Handle<SceneObject>(object);
    t.from = object.localPosition();
    t.to = target;
    t.duration = duration;
    t.ease = ease;
    t.onComplete = std::move(onComplete);
    return add(std::move(t));
}

TweenId TweenSystem::scaleTo(SceneObject& object, ScaleTarget target, float duration, TweenEase ease,
                             std::function<void()> onComplete) {
    Tween t;
    t.kind = Kind::Scale;
    t.object = Handle<SceneObject>(object);
    t.from = object.localScale();
    t.to = t.from;
    // Pointers to the three optionals let the loop index them alongside from and to.
    // ScaleTarget::xy(2, 3) sets the flags to true, true, false, so z is never written.
    const std::optional<float>* axes[3] = {&target.x, &target.y, &target.z};
    for (int i = 0; i < 3; ++i)
        if (axes[i]->has_value()) {
            t.scaleAxis[i] = true;
            t.to[i] = **axes[i];
        }
    t.duration = duration;
    t.ease = ease;
    t.onComplete = std::move(onComplete);
    return add(std::move(t));
}

TweenSystem::Tween TweenSystem::valueTween(SceneObject& object, float from, float to, float duration, TweenEase ease) {
    Tween t;
    t.kind = Kind::Value;
    t.object = Handle<SceneObject>(object);
    t.from.x = from;
    t.to.x = to;
    t.duration = duration;
    t.ease = ease;
    return t;
}

TweenId TweenSystem::valueTo(SceneObject& object, float from, float to, float duration, TweenEase ease,
                             const std::string& method, std::function<void()> onComplete) {
    Tween t = valueTween(object, from, to, duration, ease);
    // Receivers are looked up once, at the start, so steps need no search by name.
    ValueMethods::global().resolve(object, method, t.receivers);
    if (t.receivers.empty())
        logError(concat("value tween on \"", object.name(), "\": no component there has a method \"", method, "\""));
    t.onComplete = std::move(onComplete);
    return add(std::move(t));
}

TweenId TweenSystem::valueTo(SceneObject& object, float from, float to, float duration, TweenEase ease,
                             std::function<void(float)> onUpdate, std::function<void()> onComplete) {
    Tween t = valueTween(object, from, to, duration, ease);
    t.onUpdate = std::move(onUpdate);
    t.onComplete = std::move(onComplete);
    return add(std::move(t));
}

TweenId TweenSystem::punchRotation(SceneObject& object, Vec3 amount, float duration, std::function<void()> onComplete) {
    Tween t;
    t.kind = Kind::Punch;
    t.object = Handle<SceneObject>(object);
    t.rest = object.localRotation();
    // At most one punch per object stays live. If one is running, the object's current rotation is
    // already shaken, so the rest rotation is taken from that record instead. The old punch ends
    // without its completion, and its record stays until the next compact().
    for (auto* list : {&tweens_, &incoming_})
        for (auto& running : *list)
            if (!running.ended && running.kind == Kind::Punch && running.object.get() == &object) {
                t.rest = running.rest;
                running.ended = true;
            }
    t.to = amount;
    t.duration = duration;
    t.ease = TweenEase::punch;
    t.onComplete = std::move(onComplete);
    return add(std::move(t));
}

void TweenSystem::stop(TweenId id) {
    for (auto* list : {&tweens_, &incoming_})
        for (auto& t : *list)
            if (t.id == id) t.ended = true;
    // During stepping, erasing would shift the records lateFrame() is walking through, so the flag
    // alone has to do until its own compact().
    if (!stepping_) compact();
}

void TweenSystem::stopAll(const SceneObject& object) {
    for (auto* list : {&tweens_, &incoming_})
        for (auto& t : *list)
            if (t.object.get() == &object) t.ended = true;
    if (!stepping_) compact();
}

bool TweenSystem::isRunning(TweenId id) const {
    // An ended record may still be in a list, so being found is not enough to count as running.
    for (auto* list : {&tweens_, &incoming_})
        for (auto& t : *list)
            if (t.id == id) return !t.ended;
    return false;
}

std::size_t TweenSystem::runningCount() const {
    std::size_t n = 0;
    for (auto* list : {&tweens_, &incoming_})
        for (auto& t : *list) n += t.ended ? 0 : 1;
    return n;
}

void TweenSystem::apply(Tween& t, float eased, bool atEnd) {
    SceneObject& o = *t.object.get();
    // On the last step the end value itself, not the curve's float approximation of it.
    auto mix = [&](float a, float b) { return atEnd ? b : a + (b - a) * eased; };
    switch (t.kind) {
        case Kind::Move: o.setLocalPosition({mix(t.from.x, t.to.x), mix(t.from.y, t.to.y), mix(t.from.z, t.to.z)}); break;
        case Kind::Scale: {
            // The scale is read afresh each step, so axes this tween does not name keep whatever
            // other code gave them.
            Vec3 s = o.localScale();
            for (int i = 0; i < 3; ++i)
                if (t.scaleAxis[i]) s[i] = mix(t.from[i], t.to[i]);
            o.setLocalScale(s);
            break;
        }
        case Kind::Value: {
            const float v = mix(t.from.x, t.to.x);
            if (t.onUpdate) t.onUpdate(v);
            // The handle is resolved at each step because a component can go away while the tween
            // runs.
            for (auto& r : t.receivers)
                if (Component* c = r.target.get()) (*r.call)(*c, v);
            break;
        }
        // The shake is applied to the stored rest rotation, not the current one, so steps do not
        // add up.
        case Kind::Punch: o.setLocalRotation(atEnd ? t.rest : t.rest * euler(t.to * eased)); break;
    }
}

bool TweenSystem::step(Tween& t, float dt) {
    if (targetGone(t.object.get())) {
        t.ended = true;
        return false;
    }
    t.elapsed += dt;
    // The small tolerance absorbs rounding in the summed deltas. Fifty steps of 0.02f add up to
    // about 0.99999998, which is short of 1 but above 0.999999, so a 1 s tween still ends on step
    // fifty. Testing for a duration of 0 or less first also keeps the division below from running
    // with it.
    const bool last = t.duration <= 0.f || t.elapsed >= t.duration * (1.0 - 1e-6);
    apply(t, last ? 1.f : evaluateEase(t.ease, static_cast<float>(t.elapsed / t.duration)), last);
    return last;
}

void TweenSystem::lateFrame() {
    Engine* engine = Engine::currentOrNull();
    if (!engine || tweens_.empty()) return;
    const float dt = engine->time().deltaTime;
    const std::uint64_t frame = engine->time().frameCount;
    stepping_ = true;
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        if (t.ended || t.startFrame == frame) continue;
        // The second test matters because an update callback may stop its own tween during the
        // last step; its completion must then not run.
        if (step(t, dt) && !t.ended) {
            t.ended = true;
            if (t.onComplete) completions_.push_back(std::move(t.onComplete));
        }
    }
    stepping_ = false;
    // This must follow the reset of stepping_ and precede the completions, which may then add to
    // tweens_ directly.
    compact();
    // Completions run last, on a settled list: they may start or stop tweens freely.
    for (std::size_t i = 0; i < completions_.size(); ++i) {
        // Moving the callback out means that it and its captures are released right after its
        // call, not when the whole list is cleared.
        auto fn = std::move(completions_[i]);
        fn();
    }
    completions_.clear();
}

// Ended records go first, then the incoming ones are appended in start order, which keeps later
// tweens writing last.
void TweenSystem::compact() {
    std::erase_if(tweens_, [](const Tween& t) { return t.ended; });
    for (auto& t : incoming_) tweens_.push_back(std::move(t));
    incoming_.clear();
}

// ------------------------------------------------------------------ facade

namespace Tween {

TweenSystem* system() {
    Engine* e = Engine::currentOrNull();
    TweenSystem* s = e ? e->subsystem<TweenSystem>() : nullptr;
    if (!s) logError("tween started with no tween system on the engine: nothing moves");
    return s;
}

TweenId moveTo(SceneObject& object, Vec3 target, float duration, TweenEase ease, std::function<void()> onComplete) {
    auto* s = system();
    return s ? s->moveTo(object, target, duration, ease, std::move(onComplete)) : 0;
}
TweenId scaleTo(SceneObject& object, ScaleTarget target, float duration, TweenEase ease,
                std::function<void()> onComplete) {
    auto* s = system();
    return s ? s->scaleTo(object, target, duration, ease, std::move(onComplete)) : 0;
}
TweenId valueTo(SceneObject& object, float from, float to, float duration, TweenEase ease, const std::string& method,
                std::function<void()> onComplete) {
    auto* s = system();
    return s ? s->valueTo(object, from, to, duration, ease, method, std::move(onComplete)) : 0;
}
TweenId punchRotation(SceneObject& object, Vec3 amount, float duration, std::function<void()> onComplete) {
    auto* s = system();
    return s ? s->punchRotation(object, amount, duration, std::move(onComplete)) : 0;
}
// This looks up the system itself instead of calling system(), so stopping with no tween system is
// silent rather than an error line.
void stopAll(const SceneObject& object) {
    if (Engine* e = Engine::currentOrNull())
        if (auto* s = e->subsystem<TweenSystem>()) s->stopAll(object);
}

}  // namespace Tween

}  // namespace engine
