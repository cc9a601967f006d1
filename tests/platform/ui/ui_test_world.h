#pragma once
// A headless world with the UI system running, the screen at its headless size, and helpers
// to press the mouse or a finger at screen points (pixels, origin bottom left).
#include <optional>
#include <vector>

#include "platform/core/screen.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace ui_test {

using engine::RawInput;
using engine::Vec2;

inline RawInput mouseAt(Vec2 p, bool held) {
    RawInput in;
    in.mousePosition = p;
    in.mouseButtons[0] = held;
    return in;
}

inline RawInput touchAt(Vec2 p, engine::TouchPhase phase, int finger = 0) {
    RawInput in;
    engine::Touch t;
    t.fingerId = finger;
    t.position = p;
    t.phase = phase;
    in.touches.push_back(t);
    return in;
}

// Uses the world's UI system when the world brings one, and runs its own otherwise (two would
// both deliver every press).
class UiRig {
public:
    UiRig() : ui(attach()) {}
    ~UiRig() {
        if (own_) world.engine().removeSubsystem(*own_);
    }
    UiRig(const UiRig&) = delete;
    UiRig& operator=(const UiRig&) = delete;

    // One frame per reading.
    void play(const std::vector<RawInput>& frames) {
        for (const auto& f : frames) world.input().push(f);
        world.frames(static_cast<int>(frames.size()));
    }
    // Down at one point in one frame, up at another in the next.
    void mouseClick(Vec2 down, Vec2 up) { play({mouseAt(down, true), mouseAt(up, false)}); }
    void mouseClick(Vec2 at) { mouseClick(at, at); }

    testing_support::TestWorld world;

private:
    engine::UiSystem& attach() {
        engine::Screen::reset();
        if (auto* existing = world.engine().subsystem<engine::UiSystem>()) return *existing;
        own_.emplace();
        world.engine().addSubsystem(*own_);
        return *own_;
    }
    std::optional<engine::UiSystem> own_;

public:
    engine::UiSystem& ui;
};

}  // namespace ui_test
