#include "platform/ui/button.h"

#include <utility>

#include "platform/core/kept_storage.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace engine {

void Button::addListener(std::function<void()> handler) {
    if (handler) listeners_.push_back(std::make_shared<const std::function<void()>>(std::move(handler)));
}

void Button::removeAllListeners() { listeners_.clear(); }

namespace {

// What one press runs, taken before the first handler: a handler may change the lists or
// destroy the button. The lists are kept from press to press, so a press allocates nothing; a
// handler may press another button while its own list is walked: each depth has its own.
struct PressList {
    static constexpr std::size_t kReserved = 8;  // handlers of one button
    std::vector<std::pair<Handle<Component>, std::function<void(Component&)>>> bound;
    std::vector<std::shared_ptr<const std::function<void()>>> added;
    void prepare() {
        bound.reserve(kReserved);
        added.reserve(kReserved);
    }
    void clear() {  // no handle or handler outlives the press
        bound.clear();
        added.clear();
    }
};

}  // namespace

void Button::click() {
    NestedScratch<PressList> taken;
    PressList& press = taken.get();
    for (const BoundCall& call : onClick) press.bound.emplace_back(call.target, call.invoke_);
    press.added.assign(listeners_.begin(), listeners_.end());
    for (const auto& [target, invoke] : press.bound)
        if (target && invoke) invoke(*target);
    for (const auto& handler : press.added) (*handler)();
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
