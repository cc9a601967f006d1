#include "game/ring_points.h"

#include <string_view>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void RingPoints::registerType(engine::TypeRegistry& r) {
    r.type<RingPoints>("RingPoints")
        .field("label", &RingPoints::label)
        .field("shadow", &RingPoints::shadow)
        .field("cam", &RingPoints::cam)
        .field("seconds", &RingPoints::seconds)
        .field("lift", &RingPoints::lift)
        .field("rise", &RingPoints::rise)
        .field("ringColor", &RingPoints::ringColor)
        .field("bonusColor", &RingPoints::bonusColor);
}

void RingPoints::onStart() { hide(); }

void RingPoints::hide() {
    age_ = -1.f;
    if (label) label->object().setActive(false);
    if (shadow) shadow->object().setActive(false);
}

void RingPoints::onTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& o = other.object();
    const std::string_view tag = o.tag();
    if (tag == "bonus") show(5, o.position());
    else if (tag.starts_with("Ring")) show(1, o.position());
}

void RingPoints::show(int points, engine::Vec3 where) {
    const engine::Camera* view = cam ? cam.get() : engine::Camera::main();
    if (!label || !view) return;
    const engine::Vec3 p = view->worldToScreenPoint(where);
    // A ring passed beside or behind the camera is shown where the aircraft is: in the middle.
    at_ = p.z > 1.f ? engine::Vec2(p) : engine::Vec2(view->worldToScreenPoint(object().position()));
    age_ = 0.f;
    label->text = engine::concat("+", points);
    label->color = points > 1 ? bonusColor : ringColor;
    label->object().setActive(true);
    if (shadow) {
        shadow->text = label->text;
        shadow->object().setActive(true);
    }
    onFrame();
}

void RingPoints::onFrame() {
    if (!label || age_ < 0.f) return;
    const float t = age_ / seconds;
    // Frame times summed in floats fall a hair short of a whole second now and then.
    if (!(t < 1.f - 1e-4f)) {
        hide();
        return;
    }
    // Rises quickly at first, then eases; fades out over the second half.
    const float y = at_.y + lift + rise * (1.f - (1.f - t) * (1.f - t));
    const float alpha = t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2.f;
    label->object().setPosition({at_.x, y, 0.f});
    label->color.a = alpha;
    if (shadow) {
        shadow->object().setPosition({at_.x + 2.f, y - 2.f, 0.f});
        shadow->color = engine::Color{0.f, 0.f, 0.f, 0.55f * alpha};
    }
    age_ += engine::Time::unscaledDeltaTime();
}

}  // namespace Skyrig
