#include "menus/menu_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/core/screen.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void MenuModel::registerType(engine::TypeRegistry& r) {
    // The menu's turning aircraft models, each over its card.
    r.type<MenuModel>("MenuModel")
        .field("card", &MenuModel::card)
        .field("distance", &MenuModel::distance)
        .field("fill", &MenuModel::fill)
        .field("modelLength", &MenuModel::modelLength, {0.01, 10000})
        .field("degreesPerSecond", &MenuModel::degreesPerSecond);
}

void MenuModel::onFrame() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !card || !card->object().activeInHierarchy()) return;
    // The card's corners in screen pixels: bottom left, top left, top right, bottom right.
    const auto corners = card->worldCorners();
    const engine::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    const float sidePixels = std::min(std::abs(corners[2].x - corners[0].x), std::abs(corners[2].y - corners[0].y));
    const engine::Camera::Ray ray = camera->screenPointToRay(centre);
    object().setPosition(ray.origin + ray.direction * distance);
    // Metres per pixel at that distance, from the vertical field of view.
    const float metresPerPixel = 2.f * distance * std::tan(camera->fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.f) /
                                 static_cast<float>(std::max(1, engine::Screen::height()));
    const float scale = modelLength > 0.f ? sidePixels * fill * metresPerPixel / modelLength : 1.f;
    object().setLocalScale(engine::Vec3(scale));
    heading_ = std::fmod(heading_ + degreesPerSecond * engine::Time::unscaledDeltaTime(), 360.f);
    object().setRotation(camera->object().rotation() * engine::euler(18.f, heading_, 0.f));
}

}  // namespace Skyrig
