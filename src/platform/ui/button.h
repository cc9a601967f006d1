#pragma once
// A UI button. A press on it (down and up over the same button, the button usable at both
// ends) runs its handlers: first those bound in the scene (onClick), in order, then those
// added by code, in the order they were added. removeAllListeners removes only the handlers
// added by code, so the scene's wiring survives a behaviour resetting its own handlers.
//
// The button tints its target graphic (its own object's Image unless one is set): the normal
// colour, the pressed colour while a pointer holds it, the disabled colour while not usable.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/scene_io/bound_call.h"

namespace engine {

class Image;

class Button final : public Component {
public:
    bool interactable = true;  // the "usable" flag
    bool focusable = true;     // the arrow keys may move the keyboard focus onto it
    // It closes its panel: Escape (a phone's Back, a controller's B) presses it while a press at
    // its centre would reach it (ui_focus.h).
    bool cancel = false;
    std::vector<BoundCall> onClick;
    Handle<Image> targetGraphic;
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void addListener(std::function<void()> handler);
    void removeAllListeners();
    std::size_t listenerCount() const { return listeners_.size(); }

    // Runs every handler, as a completed press does (it does not check the usable flag: the
    // pointer does that before it calls). A handler may add or remove handlers or destroy the
    // button; this press still runs the handlers there were when it began.
    void click();

    // Usable: interactable, enabled and on an active object.
    bool isUsable() const;
    // Held by a pointer that is still over it (the renderer draws the pressed look).
    bool isPressed() const { return pressed_; }
    Color currentTint() const;
    // The graphic the tint goes to: targetGraphic, or the Image on the button's object.
    Image* graphic() const;
    // Puts the current tint on the graphic (the UI system does so at each layout).
    void applyTint();

private:
    friend class UiSystem;
    void setPressed(bool pressed);

    // Shared, so a press takes its own list of them without copying a handler.
    std::vector<std::shared_ptr<const std::function<void()>>> listeners_;
    bool pressed_ = false;
};

}  // namespace engine
