#pragma once
// Timed routines: C++20 coroutines started on a behaviour and resumed by the frame loop.
//
//   engine::Routine Blink(SceneObject& o) {
//       for (;;) { o.setActive(!o.activeSelf()); co_await engine::WaitSeconds{0.5f}; }
//   }
//   behaviour.startRoutine(Blink(obj));
//
// A routine runs at once up to its first wait. Waits are in scaled game time. A routine can
// co_await another Routine, which runs as part of it. It ends when it returns, when it is
// stopped, or when its behaviour's object is deactivated or destroyed.
#include "platform/core/coroutine_support.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

// A routine hands over to the child it awaits, and a child back to its parent, by symmetric
// transfer: await_suspend answers the next handle and the compiler makes the switch a tail call.
// WebAssembly without its tail-call feature (the browser build) has no tail calls; there the
// child is resumed by a plain call from its parent's await_suspend and the parent by one from
// the child's final suspend: one stack frame more per level of nesting, which stays small.
#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define SKYRIG_ROUTINE_TAIL_CALLS 0
#else
#define SKYRIG_ROUTINE_TAIL_CALLS 1
#endif

namespace engine {

struct WaitSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

namespace detail {
// Where the innermost running part of a routine is waiting; lives in the outermost frame.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, Until } kind = Kind::None;
    std::uint64_t frame = 0;  // the frame the wait began in; never resumes in that frame
    double until = 0;
    std::function<bool()> condition;
    std::coroutine_handle<> current;
};
std::uint64_t currentFrameNumber();
double currentGameTime();
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineWait own;
        detail::RoutineWait* wait = &own;
        std::coroutine_handle<> continuation;
#if !SKYRIG_ROUTINE_TAIL_CALLS
        bool startingFromParent = false;  // inside the parent's await_suspend, which goes on itself
#endif

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
#if SKYRIG_ROUTINE_TAIL_CALLS
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    p.wait->current = p.continuation;
                    return p.continuation;
                }
                return std::noop_coroutine();
            }
#else
            void await_suspend(Handle h) noexcept {
                auto& p = h.promise();
                if (!p.continuation) return;
                p.wait->current = p.continuation;
                if (!p.startingFromParent) p.continuation.resume();
            }
#endif
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            detail::RoutineWait* wait;
            detail::RoutineWait::Kind kind;
            double until;
            std::function<bool()> condition;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {
                wait->kind = kind;
                wait->frame = detail::currentFrameNumber();
                wait->until = until;
                wait->condition = std::move(condition);
            }
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitSeconds w) {
            return {wait, detail::RoutineWait::Kind::Seconds, detail::currentGameTime() + w.seconds, {}};
        }
        WaitAwaiter await_transform(NextFrame) { return {wait, detail::RoutineWait::Kind::Frame, 0, {}}; }
        WaitAwaiter await_transform(WaitUntil w) {
            return {wait, detail::RoutineWait::Kind::Until, 0, std::move(w.condition)};
        }

        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
#if SKYRIG_ROUTINE_TAIL_CALLS
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                start(parent);
                return child;
            }
#else
            // A child that ends at once leaves the parent to go on from here (false).
            bool await_suspend(Handle parent) noexcept {
                start(parent);
                auto& cp = child.promise();
                cp.startingFromParent = true;
                child.resume();
                cp.startingFromParent = false;
                return !child.done();
            }
#endif
            void start(Handle parent) noexcept {
                auto& cp = child.promise();
                cp.wait = parent.promise().wait;
                cp.continuation = parent;
                cp.wait->current = child;
                cp.wait->kind = detail::RoutineWait::Kind::None;
            }
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine& child) { return {child.handle_}; }
        ChildAwaiter await_transform(Routine&& child) { return {child.handle_}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine, for stopRoutine. 0 is "none".
using RoutineId = std::uint64_t;

}  // namespace engine
