#include "game/bot/ring_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/bot/ray_cull.h"
#include "game/skyrig_controller.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/physics/collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"

namespace Skyrig {

namespace {

using engine::Vec2;
using engine::Vec3;

// A ring of the game, or one of the tutorial's numbered rings "Ring1".."Ring8".
bool isRing(const std::string& tag) {
    if (tag == "Ring") return true;
    return tag.size() == 5 && tag.compare(0, 4, "Ring") == 0 && tag[4] >= '1' && tag[4] <= '8';
}

// What the bot looks at, gathered in one walk over the objects each frame; the storage is
// kept from frame to frame.
struct Sight {
    std::vector<engine::SceneObject*> rings, bonuses;  // active, in the engine's order
    std::vector<engine::SceneObject*> finish;          // active "Finish" objects, in that order
    // Every collider on a "Finish" object, active or not, destroyed this frame or not: the
    // ones a ray cast could meet as "Finish".
    std::vector<RayCull> finishColliders;
};

Sight& look() {
    static Sight s = [] {
        Sight fresh;  // room for a streamed world's worth, so steady frames allocate nothing
        fresh.rings.reserve(64);
        fresh.bonuses.reserve(64);
        fresh.finish.reserve(64);
        fresh.finishColliders.reserve(64);
        return fresh;
    }();
    s.rings.clear();
    s.bonuses.clear();
    s.finish.clear();
    s.finishColliders.clear();
    for (const auto& op : engine::Engine::current().allObjects()) {
        engine::SceneObject& o = *op;
        const std::string& tag = o.tag();
        if (tag == "Finish") {
            for (const auto& c : o.components())
                if (const auto* col = dynamic_cast<const engine::Collider*>(c.get())) s.finishColliders.emplace_back(*col);
        }
        if (!o.activeInHierarchy() || o.isDestroyRequested()) continue;
        if (isRing(tag))
            s.rings.push_back(&o);
        else if (tag == "bonus")
            s.bonuses.push_back(&o);
        else if (tag == "Finish" || tag == "obs")
            s.finish.push_back(&o);  // "obs" only in the tutorial: traffic it must pass by
    }
    return s;
}

// The nearest ring (or bonus ring) in front of the aircraft, within a cone it can still turn to.
engine::SceneObject* nextRing(const Sight& sight, const engine::SceneObject& aircraft) {
    engine::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const Vec3 pos = aircraft.position();
    const Vec3 fwd = aircraft.forward();
    for (const auto* list : {&sight.rings, &sight.bonuses}) {
        for (auto* ring : *list) {
            Vec3 to = ring->position() - pos;
            float d = glm::length(to);
            if (d > 600.f) continue;
            // Close by or well off the nose, a ring is passed or missed: the next one counts.
            if (glm::dot(to, fwd) < 30.f || glm::dot(to / d, fwd) < 0.75f) continue;
            if (d < bestDistance) {
                bestDistance = d;
                best = ring;
            }
        }
    }
    return best;
}

// True when the ground (anything "Finish" that ray casts see) is close below, or in the way
// within `seconds` of flight along the velocity or a little below it.
bool groundClose(const Sight& sight, const engine::SceneObject& aircraft, Vec3 velocity, float minClearance,
                 float seconds) {
    const Vec3 pos = aircraft.position();
    float speed = std::max(20.f, glm::length(velocity));
    Vec3 dir = engine::normalizeOrZero(velocity);
    if (glm::length(dir) == 0.f) dir = aircraft.forward();
    struct Probe {
        Vec3 dir;
        float reach;
    } probes[] = {{-engine::vec::up, minClearance},
                  {dir, speed * seconds},
                  {engine::normalizeOrZero(dir - engine::vec::up * 0.35f), speed * seconds * 0.8f}};
    for (const auto& p : probes) {
        if (glm::length(p.dir) == 0.f) continue;
        // A cast that can meet no "Finish" collider cannot answer yes: most frames, none is made.
        const Vec3 unit = glm::normalize(p.dir);
        if (std::none_of(sight.finishColliders.begin(), sight.finishColliders.end(),
                         [&](const RayCull& c) { return c.mayHit(pos, unit, p.reach); }))
            continue;
        engine::RaycastHit hit;
        if (engine::Physics::raycast(pos, p.dir, p.reach, hit) && hit.object && hit.object != &aircraft &&
            !hit.object->isChildOf(aircraft) && hit.object->compareTag("Finish"))
            return true;
    }
    return false;
}

// The traffic the bot must not fly into: objects tagged "Finish" that are not ground.
engine::SceneObject* obstacleAhead(const Sight& sight, const engine::SceneObject& aircraft, Vec3 velocity) {
    Vec3 pos = aircraft.position();
    Vec3 dir = engine::normalizeOrZero(velocity);
    if (glm::length(dir) == 0.f) dir = aircraft.forward();
    const float lookTime = 3.5f;  // seconds ahead
    float reach = std::max(120.f, glm::length(velocity) * lookTime);
    engine::SceneObject* worst = nullptr;
    float worstAlong = reach;
    for (auto* o : sight.finish) {
        if (o->getComponent<engine::HeightFieldCollider>()) continue;
        Vec3 to = o->position() - pos;
        float along = glm::dot(to, dir);
        if (along < 0.f || along > reach) continue;
        float clearanceNeeded = 10.f + 2.f * std::max(o->lossyScale().x, o->lossyScale().y);
        if (glm::length(to - dir * along) > clearanceNeeded) continue;
        if (along < worstAlong) {
            worstAlong = along;
            worst = o;
        }
    }
    return worst;
}

}  // namespace

void RingBot::dismissPanels(engine::RawInput& out) {
    if (!tapper_.busy()) {
        engine::Button* got = nullptr;
        for (const std::string& name : panelButtons)
            if (!got) got = usableButtonNamed(name.c_str());
        panelFrames_ = got ? panelFrames_ + 1 : 0;
        if (got && panelFrames_ > readingFrames) {
            tapper_.tap(*got);
            panelFrames_ = 0;
        }
    }
    tapper_.read(out);
}

void RingBot::read(engine::RawInput& out, float) {
    dismissPanels(out);
    auto* controller = engine::Engine::current().findObjectOfType<SkyrigController>();
    engine::Camera* cam = engine::Camera::main();
    if (!controller || !cam || !controller->aircraft || !controller->mouseAim) {
        touching_ = false;
        return;
    }
    const engine::SceneObject& aircraft = *controller->aircraft;
    auto* body = aircraft.getComponent<engine::RigidBody>();
    Vec3 velocity = body ? body->velocity() : aircraft.forward() * 50.f;
    const Sight& sight = look();

    // Where the aircraft should head: the next ring, seen from the aircraft; with none, level on.
    Vec3 pos = aircraft.position();
    Vec3 heading = engine::normalizeOrZero(velocity);
    if (glm::length(heading) == 0.f) heading = aircraft.forward();
    Vec3 wanted;
    if (engine::SceneObject* ring = nextRing(sight, aircraft)) {
        // The aircraft follows its aim slowly, so aim past the ring by the heading's error:
        // the heading then swings onto the ring instead of creeping towards it.
        Vec3 toRing = engine::normalizeOrZero(ring->position() - pos);
        wanted = toRing + (toRing - heading) * leadGain;
    } else {
        // No ring in sight: back to the middle of the valley, level, on down the course (+z).
        wanted = Vec3(-pos.x, cruiseHeight - pos.y, 250.f);
    }
    if (engine::SceneObject* o = obstacleAhead(sight, aircraft, velocity)) {
        // Pass it on the side away from its centre, and over it.
        Vec3 to = o->position() - pos;
        Vec3 side = engine::normalizeOrZero(glm::cross(engine::vec::up, engine::normalizeOrZero(velocity)));
        float s = glm::dot(to, side) > 0.f ? -1.f : 1.f;
        wanted = engine::normalizeOrZero(velocity) * 100.f + side * (s * 60.f) + engine::vec::up * 25.f;
    }
    if (groundClose(sight, aircraft, velocity, minClearance, lookAheadSeconds)) {
        // Pull up steeply, back towards the middle of the valley.
        wanted = engine::normalizeOrZero(Vec3(-pos.x * 0.01f, 0.f, 1.f)) + engine::vec::up * 0.9f;
    }
    // The course runs down the valley (+z): a person keeps the aircraft pointed along it,
    // never more than this far off, so it cannot wander into the hills.
    wanted = engine::rotateTowards(engine::identityRotation(), engine::lookRotation(wanted), maxTurnDegrees) *
             engine::vec::forward;

    // The turn the aim needs, about the camera's axes, as a finger movement: the controller turns
    // the aim by Xsestivity degrees per pixel across and Ysestivity per pixel up.
    Vec3 aim = controller->mouseAim->forward();
    const engine::SceneObject& camObject = cam->object();
    float yaw = engine::signedAngle(engine::projectOnPlane(aim, camObject.up()),
                                    engine::projectOnPlane(wanted, camObject.up()), camObject.up());
    float pitch = -engine::signedAngle(engine::projectOnPlane(aim, camObject.right()),
                                       engine::projectOnPlane(wanted, camObject.right()), camObject.right());
    Vec2 drag{0, 0};
    if (controller->Xsestivity != 0.f) drag.x = yaw / controller->Xsestivity * dragShare;
    if (controller->Ysestivity != 0.f) drag.y = pitch / (controller->Ysestivity * controller->Invert) * dragShare;

    float len = glm::length(drag);
    if (len > maxDragPixels) drag *= maxDragPixels / len;
    len = glm::length(drag);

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
