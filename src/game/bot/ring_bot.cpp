#include "game/bot/ring_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/skyrig_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace Skyrig {

namespace {

using engine::Vec2;
using engine::Vec3;

// The nearest ring (or bonus ring) in front of the aircraft, within a cone it can still turn to.
engine::SceneObject* nextRing(const engine::SceneObject& aircraft) {
    engine::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const Vec3 pos = aircraft.position();
    const Vec3 fwd = aircraft.forward();
    for (const char* tag : {"Ring", "bonus"}) {
        for (auto* ring : engine::Engine::current().findAllWithTag(tag)) {
            Vec3 to = ring->position() - pos;
            float d = glm::length(to);
            if (d < 4.f || d > 600.f) continue;
            if (glm::dot(to / d, fwd) < 0.35f) continue;  // behind, or too far off to reach
            if (d < bestDistance) {
                bestDistance = d;
                best = ring;
            }
        }
    }
    return best;
}

// Clearance below and ahead of the aircraft, as ray casts see it.
float clearance(const engine::SceneObject& aircraft, float lookAhead) {
    float best = std::numeric_limits<float>::max();
    const Vec3 pos = aircraft.position();
    Vec3 flat = engine::normalizeOrZero(engine::projectOnPlane(aircraft.forward(), engine::vec::up));
    const Vec3 dirs[] = {-engine::vec::up, engine::normalizeOrZero(aircraft.forward() - engine::vec::up * 0.3f),
                         engine::normalizeOrZero(flat * 2.f - engine::vec::up)};
    for (Vec3 dir : dirs) {
        if (glm::length(dir) == 0.f) continue;
        engine::RaycastHit hit;
        if (engine::Physics::raycast(pos, dir, lookAhead * 2.f, hit) && hit.object &&
            !hit.object->isChildOf(aircraft) && hit.object != &aircraft) {
            // Only what counts as a crash is ground for the bot.
            if (hit.object->compareTag("Finish")) best = std::min(best, hit.distance * std::abs(dir.y));
        }
    }
    return best;
}

}  // namespace

void RingBot::read(engine::RawInput& out, float) {
    auto* controller = engine::Engine::current().findObjectOfType<SkyrigController>();
    engine::Camera* cam = engine::Camera::main();
    if (!controller || !cam || !controller->aircraft) {
        touching_ = false;
        return;
    }
    const engine::SceneObject& aircraft = *controller->aircraft;

    Vec3 aimScreen = cam->worldToScreenPoint(controller->MouseAimPos());
    Vec2 drag{0, 0};
    if (engine::SceneObject* ring = nextRing(aircraft)) {
        Vec3 ringScreen = cam->worldToScreenPoint(ring->position());
        if (ringScreen.z > 1.f && aimScreen.z > 1.f) drag = Vec2(ringScreen - aimScreen) * dragShare;
    } else {
        // No ring in sight: level out, heading straight on.
        Vec3 ahead = aircraft.position() + engine::normalizeOrZero(engine::projectOnPlane(aircraft.forward(), engine::vec::up)) * 300.f;
        Vec3 aheadScreen = cam->worldToScreenPoint(ahead);
        if (aheadScreen.z > 1.f && aimScreen.z > 1.f) drag = Vec2(aheadScreen - aimScreen) * (dragShare * 0.5f);
    }
    if (clearance(aircraft, lookAhead) < minClearance) drag.y = std::max(drag.y, maxDragPixels * 0.6f);

    float len = glm::length(drag);
    if (len > maxDragPixels) drag *= maxDragPixels / len;

    engine::Touch t;
    t.fingerId = 0;
    t.phase = touching_ ? (len > 0.01f ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary)
                        : engine::TouchPhase::Began;
    finger_ = glm::clamp(finger_ + drag, Vec2(0),
                         Vec2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())));
    t.position = finger_;
    t.deltaPosition = touching_ ? drag : Vec2(0);
    touching_ = true;
    if (len > 0.01f) ++framesSteered_;
    out.touches.push_back(t);
}

}  // namespace Skyrig
