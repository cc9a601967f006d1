#pragma once
// Immediate-mode buttons and labels for test screens: a behaviour calls them every frame from
// its frame step, and a button answers true in the frame it is clicked. Rectangles are in
// screen pixels with the origin at the TOP LEFT and y growing down, as immediate-mode GUIs
// lay out their screens (the canvas and the pointer use the bottom left; the conversion is
// done here).
//
// Each frame's calls are recorded in order for the renderer, drawn over every canvas, later
// calls on top. A click is judged against the buttons of the previous frame (the ones on
// screen when the player pressed): down and up over the same button, identified by its label
// and rectangle; the next frame's call of that button answers true, once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace engine {

struct ImmediateRequest {
    enum class Kind { Button, Label };
    Kind kind = Kind::Label;
    Rect rect;         // pixels, origin top left
    std::string text;  // the label
    bool pressed = false;  // a button held by the pointer that is over it
};

class ImmediateGui {
public:
    // Facade over the current UI system: without one, buttons answer false and nothing is
    // recorded.
    static bool button(const Rect& rect, std::string_view label);
    static void label(const Rect& rect, std::string_view text);

    // --- The recorder the UI system owns ---
    // This frame's requests so far, in call order.
    const std::vector<ImmediateRequest>& requests() const { return current_; }
    // Start of a frame: the requests of the frame that ended become the ones pressed against.
    void beginFrame();
    // A press at a point (pixels, origin top left): true when a button of the previous frame
    // is under it, which then holds the press.
    bool press(Vec2 guiPoint);
    // The pointer of the held press moved: for the pressed look.
    void hold(Vec2 guiPoint);
    // The held press ends; `completed` false for a cancelled touch (no click).
    void release(Vec2 guiPoint, bool completed);
    bool holdsPress() const { return pressed_.has_value(); }

    bool recordButton(const Rect& rect, std::string_view label);
    void recordLabel(const Rect& rect, std::string_view text);

private:
    struct Key {
        Rect rect;
        std::string label;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> topButtonAt(Vec2 guiPoint) const;

    std::vector<ImmediateRequest> current_;
    std::vector<ImmediateRequest> previous_;
    std::optional<Key> pressed_;
    bool pressedOver_ = false;
    std::optional<Key> clicked_;  // answered true by the next call of that button
};

}  // namespace engine
