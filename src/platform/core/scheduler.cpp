#include "platform/core/scheduler.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace engine {

namespace {
// Game time is a double summed from float steps: a wait due "now" may read a hair early.
constexpr double kTimeSlack = 1e-9;
// A repeating call's shortest period, so a rate of 0 cannot fire forever within one frame.
constexpr double kShortestRate = 1e-6;
}  // namespace

Scheduler::~Scheduler() { clear(); }

// ---------------------------------------------------------------- routines

RoutineId Scheduler::startRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return 0;
    if (!owner.isAlive() || owner.isDestroyRequested() || !owner.object().activeInHierarchy()) {
        logWarning(concat("routine not started: object \"", owner.object().name(), "\" is not active"));
        return 0;
    }
    Routine::Handle h = routine.release();
    h.promise().own.current = h;
    const RoutineId id = nextRoutineId_++;
    const std::size_t index = routines_.size();
    routines_.push_back({id, &owner, h, true});
    h.resume();
    // The routine may have started others (growing the list) or, outside a frame, destroyed
    // objects at once (compacting it): look the entry up again.
    if (RoutineEntry* r = findRoutine(id, index)) {
        r->running = false;
        if (r->finished || h.done()) endRoutine(*r);
    }
    return id;
}

Scheduler::RoutineEntry* Scheduler::findRoutine(RoutineId id, std::size_t hint) {
    if (routines_.empty()) return nullptr;
    for (std::size_t i = std::min(hint, routines_.size() - 1) + 1; i-- > 0;)
        if (routines_[i].id == id) return &routines_[i];
    return nullptr;
}

void Scheduler::endRoutine(RoutineEntry& r) {
    r.finished = true;
    dirty_ = true;
    if (!r.running && r.top) {
        auto h = std::exchange(r.top, {});
        h.destroy();  // destroys nested routines with it
    }
}

// Both by index: destroying a routine's frame may start another one (a local's destructor),
// growing the list under the walk.
void Scheduler::stopRoutine(const Behaviour& owner, RoutineId id) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].id == id && routines_[i].owner == &owner && !routines_[i].finished) endRoutine(routines_[i]);
}

void Scheduler::stopRoutinesOf(const Behaviour& owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].owner == &owner && !routines_[i].finished) endRoutine(routines_[i]);
}

std::size_t Scheduler::runningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.finished; }));
}

void Scheduler::resumeRoutines() {
    using Kind = detail::RoutineWait::Kind;
    // Routines do not move the clock: read it once.
    const std::uint64_t frame = time_.frameCount;
    const double now = time_.time;
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (routines_[i].finished) continue;
        auto& w = *routines_[i].top.promise().wait;
        if (w.frame >= frame) continue;  // began waiting this frame
        bool ready = false;
        switch (w.kind) {
            case Kind::None:
            case Kind::Frame: ready = true; break;
            case Kind::Seconds: ready = now >= w.until - kTimeSlack; break;
            case Kind::Until: ready = !w.condition || w.condition(); break;
        }
        // A condition may have stopped its own routine.
        if (!ready || routines_[i].finished) continue;
        w.kind = Kind::None;
        w.condition = nullptr;
        const RoutineId id = routines_[i].id;
        const Routine::Handle top = routines_[i].top;
        routines_[i].running = true;
        w.current.resume();
        // The list may have grown meanwhile; the entry is still at i, as nothing compacts it
        // during the frame (the search is for a scene loaded at once from inside a routine).
        RoutineEntry* r = i < routines_.size() && routines_[i].id == id ? &routines_[i] : findRoutine(id, i);
        if (r) {
            r->running = false;
            if (r->finished || top.done()) endRoutine(*r);
        }
    }
}

// ---------------------------------------------------------------- delayed calls

void Scheduler::callLater(Behaviour& owner, const std::string& name, double delay, double rate, std::function<void()> fn) {
    calls_.push_back({&owner, name, time_.time + std::max(0.0, delay), rate, std::move(fn)});
}

void Scheduler::cancelCalls(const Behaviour& owner, const std::string* name) {
    for (auto& c : calls_)
        if (c.owner == &owner && (!name || c.name == *name)) {
            c.cancelled = true;
            dirty_ = true;
        }
}

bool Scheduler::isCallPending(const Behaviour& owner, const std::string& name) const {
    for (const auto& c : calls_)
        if (!c.cancelled && c.owner == &owner && c.name == name) return true;
    return false;
}

void Scheduler::fireDueCalls() {
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled || time_.time < calls_[i].at - kTimeSlack) continue;
        // The call may schedule others (growing the list), so work on a copy of the function.
        std::function<void()> fn = calls_[i].fn;
        DelayedCall& c = calls_[i];
        if (c.rate < 0) {
            c.cancelled = true;
            dirty_ = true;
        } else {
            const double period = std::max(c.rate, kShortestRate);
            c.at += period;
            if (c.at < time_.time) c.at = time_.time + period;  // a long frame skips, never bursts
        }
        if (fn) fn();
    }
}

// ---------------------------------------------------------------- housekeeping

void Scheduler::forget(const Behaviour& owner) {
    stopRoutinesOf(owner);
    cancelCalls(owner, nullptr);
}

void Scheduler::clear() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& r = routines_[i];
        if (!r.finished && r.top) {
            r.finished = true;
            std::exchange(r.top, {}).destroy();
        }
    }
    routines_.clear();
    calls_.clear();
    dirty_ = false;
}

void Scheduler::compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.finished && !r.running; });
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

}  // namespace engine
