/*
 * Turns the live scene into a Sight: markers and speed first, then the rings that can be made out,
 * then a grid of depths over the screen. Ring visibility and grid depths both rest on one ray walk
 * that passes through the aircraft's own body, so look() must set the aircraft pointer before
 * either is worked out. Positions of recent looks are kept between calls to judge speed, and are
 * dropped when the controller changes.
 */
#include "players/human_sight.h"

#include <algorithm>
#include <cmath>

#include "game/flight_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"

namespace Skyrig {

namespace {
using engine::Vec2;
using engine::Vec3;

// A ring smaller on the screen than this many pixels across is not made out.
constexpr float kSmallestRingPixels = 3.f;
// Seconds over which the speed is judged.
constexpr double kSpeedOver = 0.25;
// Times a ray is carried on past the aircraft's own body, which stands in front of the camera.
constexpr int kPastSelf = 3;

// Absolute values keep a mirrored scale from giving a negative size: (-3, 1, 2) gives 3.
float largestOf(Vec3 s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }

bool isRing(const std::string& tag) { return tag == "Ring" || tag == "bonus"; }
}  // namespace

bool HumanEye::findController() {
    // Looked for again only once the one it had is gone (a new game loads a new scene).
    SkyrigController* c = controller_.get();
    if (c && !c->isDestroyRequested() && c->object().activeInHierarchy()) return true;
    controller_ = engine::Engine::current().findObjectOfType<SkyrigController>();
    // Positions from the former aircraft would make the jump to the new one look like speed.
    track_.clear();
    return controller_.get() != nullptr;
}

// Expects a unit `dir` and aircraft_ already set. A hit on the aircraft or a child of it restarts
// the ray half a metre beyond: body at 8 m, then rock 100 m past the restart, gives 108.5. After
// four such hits it answers `reach`, the same as for nothing there.
float HumanEye::depthAlong(Vec3 from, Vec3 dir, float reach) const {
    float travelled = 0.f;
    for (int i = 0; i <= kPastSelf; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(from, dir, reach - travelled, hit)) return reach;
        const float d = glm::distance(from, hit.point);
        const bool self = hit.object && (hit.object == aircraft_ || hit.object->isChildOf(*aircraft_));
        if (!self) return travelled + d;
        travelled += d + 0.5f;
        from = hit.point + dir * 0.5f;
        if (travelled >= reach) return reach;
    }
    return reach;
}

bool HumanEye::hidden(Vec3 from, Vec3 to) const {
    const Vec3 along = to - from;
    const float length = glm::length(along);
    if (length < 1e-3f) return false;
    // The metre of slack lets something right at the target pass: for a ring 200 m off, a hit at
    // 199.5 m does not hide it, one at 190 m does.
    return depthAlong(from, along / length, length) < length - 1.f;
}

bool HumanEye::look(Sight& out, double time) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !findController()) return false;
    SkyrigController& controller = *controller_.get();
    // Every failing return comes before `out` is touched, so the caller's earlier Sight survives a
    // false.
    if (!controller.aircraft || !controller.mouseAim) return false;
    aircraft_ = controller.aircraft.get();
    const engine::SceneObject& eyeObject = cam->object();
    out.time = time;
    out.eye = eyeObject.position();
    out.eyeRight = eyeObject.right();
    out.eyeUp = eyeObject.up();
    out.eyeForward = eyeObject.forward();
    out.aircraft = aircraft_->position();
    out.nose = engine::normalizeOrZero(controller.BoresightPos() - out.aircraft);
    const Vec3 aimPoint = controller.MouseAimPos();
    out.aim = engine::normalizeOrZero(aimPoint - out.aircraft);
    out.aimShown = cam->worldToScreenPoint(aimPoint).z > 1.f;

    // How fast the picture streams by: the aircraft's way since the look a quarter of a second
    // or more ago, over the time.
    track_.erase(std::remove_if(track_.begin(), track_.end(), [&](const Seen& s) { return s.time < time - kSpeedOver * 2; }),
                 track_.end());
    // Newest first, so the match is the latest look at least 0.25 s old: 20 m covered since then
    // reads as 80 m/s. With no look that old, the last speed stands.
    for (auto it = track_.rbegin(); it != track_.rend(); ++it)
        if (time - it->time >= kSpeedOver) {
            lastSpeed_ = glm::distance(out.aircraft, it->at) / static_cast<float>(time - it->time);
            break;
        }
    track_.push_back({time, out.aircraft});
    out.speed = lastSpeed_;

    const Vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    // As far as the picture shows anything: the far plane, or where the fog has hidden all.
    out.farthest = cam->farClipPlane;
    if (const engine::RenderSettings* look = engine::RenderSettings::active())
        if (look->fogEnd > 0.f) out.farthest = std::min(out.farthest, look->fogEnd);

    out.rings.clear();
    for (const auto& op : engine::Engine::current().allObjects()) {
        const engine::SceneObject& o = *op;
        if (!isRing(o.tag()) || !o.activeInHierarchy() || o.isDestroyRequested()) continue;
        const Vec3 p = o.position();
        const Vec3 onScreen = cam->worldToScreenPoint(p);
        // Depth is tested before x and y, since a point behind the camera can still project inside
        // the screen's bounds.
        if (onScreen.z <= cam->nearClipPlane || onScreen.z > out.farthest) continue;
        if (onScreen.x < 0.f || onScreen.y < 0.f || onScreen.x > screen.x || onScreen.y > screen.y) continue;
        const auto* sphere = o.getComponent<engine::SphereCollider>();
        const float radius = sphere ? sphere->radius * largestOf(o.lossyScale()) : 5.f;
        // Offset along the camera's up, the radius shows at full size; a rim 1.4 pixels from the
        // centre means 2.8 across, too small.
        const Vec3 rim = cam->worldToScreenPoint(p + out.eyeUp * radius);
        if (2.f * glm::length(Vec2(rim) - Vec2(onScreen)) < kSmallestRingPixels) continue;
        if (hidden(out.eye, p)) continue;
        out.rings.push_back({p, radius, o.tag() == "bonus"});
    }

    out.cols = cols;
    out.rows = rows;
    const std::size_t cells = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    out.direction.resize(cells);
    out.depth.resize(cells);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The half aims at cell centres: 48 columns over 1920 pixels run from 20 to 1900.
            const Vec2 pixel{(static_cast<float>(c) + 0.5f) / static_cast<float>(cols) * screen.x,
                             (static_cast<float>(r) + 0.5f) / static_cast<float>(rows) * screen.y};
            const engine::Camera::Ray ray = cam->screenPointToRay(pixel);
            const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
            out.direction[i] = ray.direction;
            // Open sky comes back as exactly `farthest`, which seesSolid's strict comparison
            // relies on.
            out.depth[i] = depthAlong(out.eye, ray.direction, out.farthest);
        }
    return true;
}

}  // namespace Skyrig
