#pragma once
// The engine's process-wide services (Service Locator): the engine, its input, UI and audio
// systems, the saved progress, the deployment settings, the vibration backend, the scene
// loader, the text measure. Each kind T has one slot, read through Locator<T>::current() and
// filled in one of two ways:
//
//   Installed<T> scoped(&service);  // current until `scoped` goes; then whatever was before
//   Locator<T>::install(&service);  // replaces what the innermost scope (or, outside every
//                                   // scope, the process) provides, and answers it
//
// A scope restores what came before it however it ends (a test failing half-way, an
// exception), and scopes may end out of order (services owned on the heap): each one takes
// only itself out of the stack, so the slot never names a scope that has gone. The engine and
// its subsystems install themselves this way for their whole life.
//
// What a kind falls back on when nothing is installed (the in-memory prefs store, the log
// line "vibrate") is its facade's business; current() answers null then. Nothing is owned.
//
// current() may be called from any thread (background scene loads read the settings and the
// loader); installing belongs to the frame-loop thread.
#include <atomic>
#include <type_traits>

namespace engine {

template <typename T>
class Installed;

template <typename T>
class Locator {
public:
    static T* current() noexcept { return current_.load(std::memory_order_acquire); }

    static T* install(T* service) noexcept {
        T*& slot = top_ ? top_->service_ : base_;
        T* replaced = slot;
        slot = service;
        publish();
        return replaced;
    }

private:
    friend class Installed<T>;
    static void publish() noexcept { current_.store(top_ ? top_->service_ : base_, std::memory_order_release); }

    static inline std::atomic<T*> current_{nullptr};
    static inline T* base_ = nullptr;             // what is current outside every scope
    static inline Installed<T>* top_ = nullptr;  // the innermost scope
};

template <typename T>
class [[nodiscard]] Installed {
public:
    // `service` may be null: nothing of this kind is installed while the scope lasts. T is
    // always written out (never deduced), so a derived backend cannot land in a slot of its own.
    explicit Installed(std::type_identity_t<T>* service) noexcept : service_(service), below_(Locator<T>::top_) {
        Locator<T>::top_ = this;
        Locator<T>::publish();
    }
    ~Installed() {
        Installed** link = &Locator<T>::top_;
        while (*link && *link != this) link = &(*link)->below_;
        if (*link) *link = below_;
        Locator<T>::publish();
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    friend class Locator<T>;
    T* service_;
    Installed* below_;  // the scope that was innermost when this one began
};

}  // namespace engine
