/*
 * Eight ray casts a frame feed a small state machine: nearest_ is below 0 while idle, and
 * otherwise holds the smallest distance of the pass under way. onFrame updates it from look() and,
 * once the rays have found nothing for clearSeconds, hands that minimum to felt(), which counts
 * the pass and starts sound and glow. The fade runs ahead of the crash check, so a glow already
 * lit still finishes after a crash.
 */
#include "game/close_call.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void CloseCall::registerType(engine::TypeRegistry& r) {
    r.type<CloseCall>("CloseCall")
        .field("glow", &CloseCall::glow)
        .field("sound", &CloseCall::sound)
        .field("reach", &CloseCall::reach)
        .field("bodyRadius", &CloseCall::bodyRadius)
        .field("clearSeconds", &CloseCall::clearSeconds)
        .field("glowSeconds", &CloseCall::glowSeconds);
}

void CloseCall::onStart() {
    if (!glow) return;
    glowAlpha_ = glow->color.a;
    glow->object().setActive(false);
}

void CloseCall::onCollisionEnter(engine::Collision& collision) {
    // Nothing here resets this, so a pass still under way at the crash is never felt.
    if (collision.object && collision.object->compareTag("Finish")) crashed_ = true;
}

void CloseCall::onFrame() {
    const float dt = engine::Time::deltaTime();
    if (glow && glowAge_ >= 0.f) {
        // Unscaled, so the fade keeps its pace when game time slows; clearFor_ counts game time.
        glowAge_ += engine::Time::unscaledDeltaTime();
        const float left = 1.f - glowAge_ / glowSeconds;
        if (left <= 0.f) {
            glowAge_ = -1.f;
            glow->object().setActive(false);
        } else {
            glow->color.a = glowAlpha_ * glowStrength_ * left * left;
        }
    }
    // Its rays are the one cost it has: where nothing is shown, nobody would feel it.
    if (crashed_ || !engine::Screen::shown()) return;
    const float d = look();
    if (d <= reach) {
        nearest_ = nearest_ < 0.f ? d : std::min(nearest_, d);
        // A find restarts the count, so a gap shorter than clearSeconds does not split one pass in
        // two.
        clearFor_ = 0.f;
        return;
    }
    if (nearest_ < 0.f) return;
    clearFor_ += dt;
    if (clearFor_ >= clearSeconds) {
        felt(nearest_);
        nearest_ = -1.f;
    }
}

float CloseCall::look() const {
    const engine::SceneObject& o = object();
    const engine::Vec3 right = o.right(), up = o.up();
    const engine::Vec3 directions[8] = {right, -right, up, -up, right + up, right - up, -right + up, -right - up};
    float best = reach + 1.f;
    for (engine::Vec3 d : directions) {
        d = glm::normalize(d);
        engine::RaycastHit hit;
        // Distances count from the middle: by default a 12 m ray that hits at 3 m gives 5.
        const engine::Vec3 from = o.position() + d * bodyRadius;
        if (engine::Physics::raycast(from, d, reach - bodyRadius, hit) && hit.object && hit.object->compareTag("Finish"))
            best = std::min(best, bodyRadius + hit.distance);
    }
    return best;
}

void CloseCall::felt(float nearest) {
    ++passes_;
    // 1 for a scrape at the body's edge, 0 at the edge of reach.
    const float strength = std::clamp((reach - nearest) / (reach - bodyRadius), 0.f, 1.f);
    // By default, nearest 5 gives strength 9 / 12 = 0.75, so volume 0.8375 and glow strength 0.85.
    if (sound) {
        sound->volume = 0.35f + 0.65f * strength;
        sound->play();
    }
    if (glow) {
        glowStrength_ = 0.4f + 0.6f * strength;
        glowAge_ = 0.f;
        glow->color.a = glowAlpha_ * glowStrength_;
        glow->object().setActive(true);
    }
}

}  // namespace Skyrig
