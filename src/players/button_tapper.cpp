/*
 * Plays a tap over two reads: tap() stores the aim point and arms the phase, then read() adds one
 * touch per call, Began then Ended, before going idle.
 */
#include "players/button_tapper.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Skyrig {

bool ButtonTapper::tap(engine::Button& button) {
    auto* rect = button.object().getComponent<engine::RectTransform>();
    if (!rect) return false;
    const auto corners = rect->worldCorners();
    // The midpoint of two opposite corners holds for a turned rectangle too: (100, 40) and (300,
    // 100) give (200, 70).
    at_ = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    phase_ = Phase::Down;
    return true;
}

void ButtonTapper::read(engine::RawInput& out) {
    if (phase_ == Phase::Idle) return;
    engine::Touch t;
    t.fingerId = kFingerId;
    // Both touches use the stored point, even if the button moves in between.
    t.position = at_;
    t.phase = phase_ == Phase::Down ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
    out.touches.push_back(t);
    phase_ = phase_ == Phase::Down ? Phase::Up : Phase::Idle;
}

engine::Button* usableButtonNamed(const char* name) {
    engine::SceneObject* o = engine::Engine::current().find(name);
    // A missing object gives null here, as does one without a Button.
    auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    return b && b->isUsable() ? b : nullptr;
}

}  // namespace Skyrig
