/*
 * Finds the buttons a press could reach by hit-testing element centres through the UI system, and
 * steps the focus among them. An update handles Escape first, then the pointer, which drops the
 * focus and ends the update, then rechecks the focused button, and last reads the arrows and the
 * press keys. Candidates are gathered anew for each move, so only focused_ lasts between frames.
 */
#include "platform/ui/ui_focus.h"

#include <limits>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

// Averages corners 0 and 2, which must be opposite ones: (10, 20) and (50, 40) give (30, 30).
Vec2 centreOf(const RectTransform& r) {
    const auto c = r.worldCornersAsPlaced();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

struct Candidate {
    Button* button;
    Vec2 centre;
};

// The element's button, when it may take the focus and a press at its centre would reach it.
Button* focusTarget(const UiSystem& ui, const UiElement& e) {
    if (!e.rect) return nullptr;
    // Only the element's own object is asked, so a label on a child object adds no candidate.
    auto* b = e.rect->object().getComponent<Button>();
    if (!b || !b->focusable || !b->isUsable()) return nullptr;
    return ui.buttonAt(centreOf(*e.rect)) == b ? b : nullptr;
}

// The buttons a press at their centre would reach now, in draw order.
std::vector<Candidate> reachable(const UiSystem& ui) {
    std::vector<Candidate> out;
    for (const UiElement& e : ui.elements()) {
        Button* b = focusTarget(ui, e);
        if (!b) continue;
        const Vec2 c = centreOf(*e.rect);
        bool seen = false;
        for (const Candidate& k : out) seen = seen || k.button == b;
        if (!seen) out.push_back({b, c});
    }
    return out;
}

}  // namespace

bool UiFocus::anyReachable(const UiSystem& ui) {
    for (const UiElement& e : ui.elements())
        if (focusTarget(ui, e)) return true;
    return false;
}

Button* UiFocus::cancelButton(const UiSystem& ui) {
    Button* top = nullptr;  // the elements run back to front: the last one found is on top
    for (const UiElement& e : ui.elements()) {
        if (!e.rect) continue;
        auto* b = e.rect->object().getComponent<Button>();
        if (b && b->cancel && b->isUsable() && ui.buttonAt(centreOf(*e.rect)) == b) top = b;
    }
    return top;
}

void UiFocus::move(UiSystem& ui, Vec2 direction) {
    const std::vector<Candidate> all = reachable(ui);
    if (all.empty()) {
        focused_ = nullptr;
        return;
    }
    const Candidate* from = nullptr;
    for (const Candidate& c : all)
        if (c.button == focused_.get()) from = &c;
    if (!from) {
        // First focus: the button nearest the top left of the screen.
        const Candidate* best = &all.front();
        float bestScore = std::numeric_limits<float>::max();
        for (const Candidate& c : all) {
            // Lowest score wins, height counting double: (100, 500) scores -900 and beats (300,
            // 550) at -800.
            const float score = c.centre.x - c.centre.y * 2.f;
            if (score < bestScore) bestScore = score, best = &c;
        }
        focused_ = Handle<Button>(best->button);
        return;
    }
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
        if (c.button == from->button) continue;
        const Vec2 d = c.centre - from->centre;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.f) continue;  // not in that direction
        const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
        // Stepping right, a button 100 straight ahead scores 100 and beats one 60 ahead and 30
        // aside, at 120.
        const float score = along + sideways * kSidewaysWeight;
        if (score < bestScore) bestScore = score, best = &c;
    }
    // With nothing ahead the focus stays where it is; it does not wrap round.
    if (best) focused_ = Handle<Button>(best->button);
}

void UiFocus::update(UiSystem& ui) {
    if (Input::getKeyDown(Key::Escape))
        if (Button* b = cancelButton(ui)) {
            if (InputSystem* input = InputSystem::current()) input->consumeKeyDown(Key::Escape);
            b->click();
        }
    // Returning here also ignores arrows and Return pressed in the same frame.
    if (Input::getMouseButtonDown(0) || Input::touchCount() > 0) {
        focused_ = nullptr;
        return;
    }
    // Checked before the arrows are read, so an arrow pressed as the focus is lost starts again
    // from the top left.
    if (Button* b = focused_.get()) {
        auto* rect = b->object().getComponent<RectTransform>();
        if (!b->isUsable() || !b->focusable || !rect || ui.buttonAt(centreOf(*rect)) != b) focused_ = nullptr;
    }
    // The last arrow tested wins, so Left with Up steps up, never diagonally.
    Vec2 step{0.f};
    if (Input::getKeyDown(Key::LeftArrow)) step = {-1.f, 0.f};
    if (Input::getKeyDown(Key::RightArrow)) step = {1.f, 0.f};
    if (Input::getKeyDown(Key::UpArrow)) step = {0.f, 1.f};
    if (Input::getKeyDown(Key::DownArrow)) step = {0.f, -1.f};
    if (step.x != 0.f || step.y != 0.f) move(ui, step);
    // Reads the focus again after the move, so an arrow and Return in one frame press the newly
    // focused button.
    if (Button* b = focused_.get(); b && (Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::Space))) b->click();
}

}  // namespace engine
