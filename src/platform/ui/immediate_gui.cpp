/*
 * Records each frame's buttons and labels and turns a pointer press into one true answer from
 * recordButton(). Presses are tested against previous_ while calls fill current_. A release has to
 * come after beginFrame(), which clears clicked_, and before that frame's call of the button, or
 * the click is lost.
 */
#include "platform/ui/immediate_gui.h"

#include "platform/ui/ui_system.h"

namespace engine {

bool ImmediateGui::button(const Rect& rect, std::string_view label) {
    UiSystem* ui = UiSystem::current();
    return ui && ui->immediateGui().recordButton(rect, label);
}

void ImmediateGui::label(const Rect& rect, std::string_view text) {
    if (UiSystem* ui = UiSystem::current()) ui->immediateGui().recordLabel(rect, text);
}

void ImmediateGui::beginFrame() {
    // Swapping keeps both vectors' storage.
    previous_.swap(current_);
    current_.clear();
    clicked_.reset();
}

std::optional<ImmediateGui::Key> ImmediateGui::topButtonAt(Vec2 p) const {
    // Walked backwards because later calls lie on top.
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it)
        if (it->kind == ImmediateRequest::Kind::Button && it->rect.contains(p)) return Key{it->rect, it->text};
    return std::nullopt;
}

bool ImmediateGui::press(Vec2 p) {
    pressed_ = topButtonAt(p);
    pressedOver_ = pressed_.has_value();
    return pressed_.has_value();
}

void ImmediateGui::hold(Vec2 p) {
    // Sliding off drops only the pressed look; the press stays held, and sliding back restores it.
    if (pressed_) pressedOver_ = topButtonAt(p) == pressed_;
}

void ImmediateGui::release(Vec2 p, bool completed) {
    if (pressed_ && completed && topButtonAt(p) == pressed_) clicked_ = pressed_;
    pressed_.reset();
    pressedOver_ = false;
}

bool ImmediateGui::recordButton(const Rect& rect, std::string_view label) {
    ImmediateRequest r;
    r.kind = ImmediateRequest::Kind::Button;
    r.rect = rect;
    r.text = std::string(label);
    // Matched by value, so a button whose label or rectangle changes mid-press no longer counts as
    // held.
    const bool isHeld = pressed_ && pressed_->rect == rect && pressed_->label == label;
    r.pressed = isHeld && pressedOver_;
    current_.push_back(std::move(r));
    if (clicked_ && clicked_->rect == rect && clicked_->label == label) {
        // Cleared so a second call with the same rectangle and label answers false.
        clicked_.reset();
        return true;
    }
    return false;
}

void ImmediateGui::recordLabel(const Rect& rect, std::string_view text) {
    ImmediateRequest r;
    r.kind = ImmediateRequest::Kind::Label;
    r.rect = rect;
    r.text = std::string(text);
    current_.push_back(std::move(r));
}

}  // namespace engine
