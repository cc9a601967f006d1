#include "platform/ui/button.h"

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace engine {

void Button::addListener(std::function<void()> handler) {
    if (handler) listeners_.push_back(std::move(handler));
}

void Button::removeAllListeners() { listeners_.clear(); }

void Button::click() {
    // Copies: a handler may change the lists or destroy this button.
    const std::vector<BoundCall> bound = onClick;
    const std::vector<std::function<void()>> added = listeners_;
    for (const auto& call : bound) call.invoke();
    for (const auto& handler : added) handler();
}

bool Button::isUsable() const { return interactable && isActiveAndEnabled(); }

Color Button::currentTint() const {
    if (!isUsable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

Image* Button::graphic() const {
    if (targetGraphic) return targetGraphic.get();
    return object().getComponent<Image>();
}

void Button::applyTint() {
    if (Image* g = graphic()) g->setTint(currentTint());
}

void Button::setPressed(bool pressed) {
    pressed_ = pressed;
    applyTint();
}

}  // namespace engine
