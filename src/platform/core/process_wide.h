#pragma once
// Values that live as long as the process, shared by every scene and world in it: the menu's
// choices the game reads when it starts, the master volume, the screen's size, the pictures and
// sounds kept once read. Each is declared as a ProcessWide<T> with its full name and what it
// starts as, which puts it on the process's one list; ProcessState::startAfresh() makes every
// value on the list again as it started, as at launch. The tests do so before each test, so
// no test sees what one before it left, however many tests one process runs; the game never
// does, so for the game a ProcessWide is simply its value.
//
// Declare a ProcessWide at namespace or class scope (a function's own static is made only when
// the function first runs, and would miss the list until then), named as the compiler names it,
// namespaces and classes first, without anonymous namespaces: "Skyrig::Selectionmnu::PlaneType".
//
// A value is never destroyed: it serves code that runs while the process's statics are torn
// down, and what it holds stays reachable to the end.
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class ProcessState {
public:
    // Puts a value on the list, with what makes it again as it started.
    static void add(std::string name, std::function<void()> startAfresh);
    // Every value on the list made again as it started, in the order they joined.
    static void startAfresh();
    // The names on the list, in the order they joined.
    static std::vector<std::string> names();
};

template <typename T>
class ProcessWide {
public:
    // Starts as a copy of `start`.
    ProcessWide(const char* name, T start)
        requires std::is_copy_constructible_v<T>
    {
        join(name, [this, start] { ::new (storage_) T(start); });
    }
    // Starts as T's default: a type that cannot be copied (a store, a cache of files).
    explicit ProcessWide(const char* name)
        requires std::is_default_constructible_v<T>
    {
        join(name, [this] { ::new (storage_) T(); });
    }
    ProcessWide(const ProcessWide&) = delete;
    ProcessWide& operator=(const ProcessWide&) = delete;

    ProcessWide& operator=(T given) {
        value() = std::move(given);
        return *this;
    }
    T& value() { return *std::launder(reinterpret_cast<T*>(storage_)); }
    const T& value() const { return *std::launder(reinterpret_cast<const T*>(storage_)); }
    operator T&() { return value(); }
    operator const T&() const { return value(); }
    // The value's members; for a value with an arrow of its own (a handle), what it points at.
    decltype(auto) operator->() {
        if constexpr (requires(T& v) { v.operator->(); })
            return (value());
        else
            return &value();
    }
    decltype(auto) operator->() const {
        if constexpr (requires(const T& v) { v.operator->(); })
            return (value());
        else
            return &value();
    }

private:
    template <typename Make>
    void join(const char* name, Make make) {
        make();
        ProcessState::add(name, [this, make] {
            value().~T();
            make();
        });
    }

    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace engine
