#include "game/ring_guide.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/image.h"

namespace Skyrig {

namespace {
// Nearer than this in front of the camera (or behind it) a point is not on the screen.
constexpr float kMinDepth = 1.f;
}  // namespace

void RingGuide::registerType(engine::TypeRegistry& r) {
    r.type<RingGuide>("RingGuide")
        .field("aircraft", &RingGuide::aircraft)
        .field("cam", &RingGuide::cam)
        .field("arrow", &RingGuide::arrow)
        .field("ringTags", &RingGuide::ringTags)
        .field("reach", &RingGuide::reach)
        .field("edgeMargin", &RingGuide::edgeMargin);
}

void RingGuide::onStart() {
    if (arrow) arrow->object().setActive(false);
}

void RingGuide::onFrame() {
    // Where nothing is shown (a headless run) there is nobody to guide.
    if (!arrow || !engine::Screen::shown()) return;
    const engine::Camera* view = cam ? cam.get() : engine::Camera::main();
    bool ringInView = false;
    engine::SceneObject* ring = aircraft && view ? nextRing(*view, ringInView) : nullptr;
    target_ = ring;
    if (!ring || ringInView) {
        arrow->object().setActive(false);
        return;
    }
    arrow->object().setActive(true);
    point(view->worldToScreenPoint(ring->position()));
    auto* paint = ring->getComponent<engine::MeshRenderer>();
    auto* image = arrow->object().getComponent<engine::Image>();
    if (paint && image) image->color = engine::Color{paint->color.r, paint->color.g, paint->color.b, image->color.a};
}

engine::SceneObject* RingGuide::nextRing(const engine::Camera& view, bool& ringInView) {
    const float from = aircraft->position().z;
    engine::SceneObject* best = nullptr;
    float bestAhead = reach;
    float nearestInView = reach + inViewBeyond + 1.f;  // along z, of the rings on the screen
    const float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
    for (const std::string& tag : ringTags) {
        engine::Engine::current().findAllWithTag(tag, found_);
        for (engine::SceneObject* o : found_) {
            const float ahead = o->position().z - from;
            if (!(ahead > 0.f && ahead <= reach)) continue;
            if (ahead <= bestAhead) {
                best = o;
                bestAhead = ahead;
            }
            const engine::Vec3 p = view.worldToScreenPoint(o->position());
            if (p.z > kMinDepth && p.x >= 0.f && p.x <= width && p.y >= 0.f && p.y <= height)
                nearestInView = std::min(nearestInView, ahead);
        }
    }
    ringInView = best && nearestInView <= bestAhead + inViewBeyond;
    return best;
}

void RingGuide::point(engine::Vec3 p) {
    const engine::Vec2 middle(0.5f * static_cast<float>(engine::Screen::width()), 0.5f * static_cast<float>(engine::Screen::height()));
    // Behind the camera the screen point is the mirror image of the way to turn.
    engine::Vec2 d = engine::Vec2(p.x, p.y) - middle;
    if (p.z <= 0.f) d = -d;
    if (glm::length(d) < 1e-3f) d = {0.f, -1.f};
    // Out along d to the edge of the screen less the margin.
    const engine::Vec2 half = glm::max(middle - engine::Vec2(edgeMargin), engine::Vec2(1.f));
    const float t = std::min(half.x / std::max(std::abs(d.x), 1e-6f), half.y / std::max(std::abs(d.y), 1e-6f));
    const engine::Vec2 at = middle + d * t;
    arrow->object().setPosition({at.x, at.y, 0.f});
    // The picture points up (+y); turned about the screen's normal to point along d.
    const float degrees = std::atan2(d.y, d.x) * engine::kRad2Deg - 90.f;
    arrow->object().setEulerAngles({0.f, 0.f, degrees});
}

}  // namespace Skyrig
