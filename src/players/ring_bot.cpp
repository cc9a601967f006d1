#include "players/ring_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/flight_controller.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "players/inline_maths.h"

namespace Skyrig {

namespace {

using engine::Vec2;
using engine::Vec3;

// What a plan is worth: a crash outweighs every ring; sooner rings count a little more.
constexpr float kCrashCost = 1000.f;
// Plans that all cost at least this win no ring (or crash): then the aims held all the way are
// tried too.
constexpr float kCornered = 0.f;
constexpr float kRingReward = 15.f;
constexpr float kBonusReward = 40.f;
// A simulated flight is checked for collisions every kCheckEvery steps, and works out its way
// on to the rings every kPursueEvery steps.
constexpr int kCheckEvery = 2;
constexpr int kPursueEvery = 3;
// A nearby miss of this many metres (beyond the margin) costs a little, so plans keep clear.
constexpr float kComfort = 10.f;
// Above the rings' band there is nothing to fly for.
constexpr float kHighest = 230.f;
// Rings further ahead than this are not yet a target; the canyon's middle is.
constexpr float kRingSight = 450.f;

// The fan of aims tried (held for holdSeconds), degrees off the current flight direction; and
// the smaller fan of aims held the whole horizon.
constexpr float kYaws[] = {-36.f, -20.f, -10.f, -4.f, 0.f, 4.f, 10.f, 20.f, 36.f};
constexpr float kPitches[] = {-28.f, -14.f, -6.f, 0.f, 6.f, 14.f, 28.f};
constexpr float kSteadyYaws[] = {-24.f, -8.f, 0.f, 8.f, 24.f};
constexpr float kSteadyPitches[] = {-12.f, 0.f, 12.f};
// How many of the best plans may be checked against the physics, over how long a first
// stretch, cast in pieces of this many steps.
constexpr std::size_t kPhysicsChecked = 4;
constexpr float kPhysicsSeconds = 0.8f;
constexpr int kPhysicsEvery = 5;
// Flying more than this far off the course's direction (+z) costs, more the further off.
constexpr float kOffCourseDegrees = 40.f;
const float kOffCourseCosine = std::cos(kOffCourseDegrees * engine::kDeg2Rad) + 1e-4f;  // a little wide
// A ring further to the side than a slope (across over along) of this many metres per second
// over the speed, and at most kReachSlope, cannot be flown to in time: the faster, the less.
constexpr float kReachSlope = 0.6f;
constexpr float kReachSpeed = 50.f;
// Keeping to the last plan's choice is worth this much: the finger does not dither.
constexpr float kKeepChoice = 1.f;
// Each degree a tried aim is off flying straight on to the rings costs this much: among plans
// that do as well, the plain one wins.
constexpr float kEffortPerDegree = 0.08f;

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

Vec3 RingBot::pursue(const FlightModel::State& s, std::size_t nextRing) const {
    const auto& rings = view_.rings();
    // engine::normalizeOrZero(s.velocity), its length kept for the speed.
    const float speedNow = glm::length(s.velocity);
    const Vec3 heading = speedNow > 1e-5f ? s.velocity / speedNow : Vec3(0);
    const float speed = std::max(20.f, speedNow);
    Vec3 target = rings.empty() ? s.position + heading * 100.f : rings[std::min(nextRing, rings.size() - 1)].position;
    // Rings it can no longer reach are let go.
    const float slope = std::min(kReachSlope, kReachSpeed / speed);
    auto reachable = [&](const CourseView::Ring& ring) {
        const Vec3 to = ring.position - s.position;
        return glm::length(engine::Vec2(to.x, to.y)) <= std::max(0.f, to.z) * slope + ring.radius;
    };
    while (nextRing < rings.size() && !reachable(rings[nextRing])) ++nextRing;
    if (nextRing < rings.size() && rings[nextRing].position.z - s.position.z < kRingSight) {
        // Of the rings about as far ahead as the next one, the one nearest the way it is going.
        const float z0 = rings[nextRing].position.z;
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = nextRing; i < rings.size() && rings[i].position.z - z0 < 40.f; ++i) {
            if (i != nextRing && !reachable(rings[i])) continue;  // the next one was found reachable
            const Vec3 to = rings[i].position - s.position;
            const float off = glm::length(to - heading * glm::dot(to, heading));
            if (off < best) {
                best = off;
                target = rings[i].position;
            }
        }
    } else {
        const float ahead = std::max(150.f, speed * 1.2f);
        const float z = s.position.z + ahead;
        // Clear of the ground ahead even where it stands above the ceiling the bot keeps to.
        const float y = std::max(std::min(s.position.y, 150.f), view_.groundAt(s.position.x, z) + 50.f);
        target = Vec3(view_.middleAt(z, y, s.position.x), y, z);
    }
    const Vec3 to = engine::normalizeOrZero(target - s.position);
    // The aircraft follows its aim slowly, so aim past the target by the heading's error.
    return engine::normalizeOrZero(to + (to - heading) * leadGain);
}

RingBot::Rollout RingBot::fly(const FlightModel& model, Vec3 hold, float holdFor) const {
    Rollout r;
    const auto& rings = view_.rings();
    FlightModel::State s = model.now();
    const float dt = model.fixedStep();
    const int steps = static_cast<int>(horizonSeconds / dt);
    std::size_t next = 0;
    while (next < rings.size() && rings[next].position.z <= s.position.z) ++next;
    Vec3 previous = s.position;
    Vec3 onward = hold;
    bool pursuing = false;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) * dt;
        // The way on to the rings changes slowly: it is worked out every few steps.
        if (t > holdFor && (i % kPursueEvery == 0 || !pursuing)) {
            onward = pursue(s, next);
            pursuing = true;
        }
        model.advance(s, t <= holdFor ? hold : onward, dt);
        // Rings whose plane (across z) was crossed this step: flown through, or missed.
        while (next < rings.size() && rings[next].position.z <= s.position.z) {
            const auto& ring = rings[next];
            const float dz = s.position.z - previous.z;
            const float f = dz > 1e-4f ? (ring.position.z - previous.z) / dz : 1.f;
            const Vec3 at = previous + (s.position - previous) * engine::clamp01(f);
            const float soon = 1.f - 0.4f * t / horizonSeconds;
            if (glm::distance(at, ring.position) < ring.radius - 1.f) {
                r.cost -= (ring.bonus ? kBonusReward : kRingReward) * soon;
                ++r.rings;
            }
            ++next;
        }
        previous = s.position;
        if (i % kCheckEvery != 0) continue;
        // Clear by the wider margin is clear by the narrow one too: most points need one look.
        if (view_.blocked(s.position, t, margin + kComfort)) {
            if (view_.blocked(s.position, t, margin)) {
                r.crashed = true;
                r.cost += kCrashCost * (1.5f - 0.5f * t / horizonSeconds);
                return r;
            }
            r.cost += 1.f;
        }
        if (s.position.y > kHighest) r.cost += (s.position.y - kHighest) * 0.05f;
        // The angle itself only once it is past the limit (by its cosine: v.z / |v| against +z).
        if (s.velocity.z < glm::length(s.velocity) * kOffCourseCosine) {
            const float off = engine::angle(s.velocity, engine::vec::forward);
            if (off > kOffCourseDegrees) r.cost += (off - kOffCourseDegrees) * 0.05f;
        }
    }
    // Ending up headed where it will want to go next is worth a little.
    const Vec3 want = pursue(s, next);
    r.cost += 4.f * (1.f - glm::dot(engine::normalizeOrZero(s.velocity), want));
    return r;
}

bool RingBot::clearToPhysics(const FlightModel& model, Vec3 hold, float holdFor) const {
    FlightModel::State s = model.now();
    const float dt = model.fixedStep();
    const int steps = static_cast<int>(kPhysicsSeconds / dt);
    std::size_t next = 0;
    while (next < view_.rings().size() && view_.rings()[next].position.z <= s.position.z) ++next;
    Vec3 from = s.position;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) * dt;
        model.advance(s, t <= holdFor ? hold : pursue(s, next), dt);
        if (i % kPhysicsEvery != 0 && i != steps) continue;
        const Vec3 along = s.position - from;
        const float reach = glm::length(along) + margin;
        if (reach <= margin) continue;
        const Vec3 unit = along / glm::length(along);
        // A cast that can meet no ground grid is not made: most stretches pass high over it.
        if (std::any_of(grids_.begin(), grids_.end(), [&](const RayCull& c) { return c.mayHit(from, unit, reach); })) {
            engine::RaycastHit hit;
            if (engine::Physics::raycast(from, unit, reach, hit) && hit.object && hit.object->compareTag("Finish"))
                return false;
        }
        from = s.position;
    }
    return true;
}

// The lists a plan fills have their room from the start: a plan allocates nothing.
RingBot::RingBot() {
    candidates_.reserve(std::size(kYaws) * std::size(kPitches));
    tried_.reserve(candidates_.capacity() + std::size(kSteadyYaws) * std::size(kSteadyPitches) + 2);
}

Vec3 RingBot::plan(const FlightModel& model) {
    const FlightModel::State& now = model.now();
    Vec3 heading = engine::normalizeOrZero(now.velocity);
    if (glm::length(heading) == 0.f) heading = now.rotation * engine::vec::forward;
    const Vec3 side = engine::normalizeOrZero(glm::cross(engine::vec::up, heading));
    candidates_.clear();
    for (float yaw : kYaws)
        for (float pitch : kPitches)
            candidates_.push_back(engine::angleAxis(yaw, engine::vec::up) * (engine::angleAxis(-pitch, side) * heading));
    tried_.clear();
    tried_.reserve(candidates_.size() + std::size(kSteadyYaws) * std::size(kSteadyPitches) + 2);
    const Vec3 plain = pursue(now, 0);
    auto consider = [&](Vec3 aim, float holdFor, float bonus = 0.f) {
        Rollout r = fly(model, aim, holdFor);
        tried_.push_back({r.cost + kEffortPerDegree * engine::angle(aim, plain) - bonus, aim, holdFor});
    };
    // Flying straight on to the rings, the last choice kept, and the fan.
    consider(plain, 0.f);
    if (haveChoice_) consider(chosen_, holdSeconds, kKeepChoice);
    for (const Vec3& aim : candidates_) consider(aim, holdSeconds);
    // A few aims held all the way: a way out when flying on to the rings would not be, so tried
    // only when no plan so far wins anything.
    const bool cornered = std::all_of(tried_.begin(), tried_.end(), [](const Tried& t) { return t.cost >= kCornered; });
    if (cornered)
        for (float yaw : kSteadyYaws)
            for (float pitch : kSteadyPitches)
                consider(engine::angleAxis(yaw, engine::vec::up) * (engine::angleAxis(-pitch, side) * heading), horizonSeconds);
    ++plans_;
    // The best few, cheapest first, until one whose first stretch the physics itself sees clear.
    // Equal costs are ordered by the aim itself, so every standard library's sort picks the same.
    std::sort(tried_.begin(), tried_.end(), [](const Tried& a, const Tried& b) {
        if (a.cost != b.cost) return a.cost < b.cost;
        if (a.holdFor != b.holdFor) return a.holdFor < b.holdFor;
        if (a.aim.x != b.aim.x) return a.aim.x < b.aim.x;
        if (a.aim.y != b.aim.y) return a.aim.y < b.aim.y;
        return a.aim.z < b.aim.z;
    });
    for (std::size_t i = 0; i < tried_.size() && i < kPhysicsChecked; ++i)
        if (clearToPhysics(model, tried_[i].aim, tried_[i].holdFor)) return tried_[i].aim;
    return tried_.empty() ? heading : tried_.front().aim;
}

void RingBot::read(engine::RawInput& out, float) {
    dismissPanels(out);
    // The controller is looked for again only once the one it had is gone (a new game).
    SkyrigController* controller = controller_.get();
    if (!controller || controller->isDestroyRequested() || !controller->object().activeInHierarchy()) {
        controller = engine::Engine::current().findObjectOfType<SkyrigController>();
        controller_ = controller;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!controller || !cam || !controller->aircraft || !controller->mouseAim) {
        touching_ = false;
        haveChoice_ = false;
        return;
    }
    const engine::SceneObject& aircraft = *controller->aircraft;
    Vec3 aim = controller->mouseAim->forward();

    if (!haveChoice_ || ++sincePlan_ >= planEvery) {
        FlightModel model;
        if (model.read(aircraft, aim, controller->aimDistance)) {
            // What a plan can reach: its horizon at the speed it can reach by then, with room.
            const float speed = glm::length(model.now().velocity) + 10.f;
            view_.gather(aircraft, aircraft.position(), speed * horizonSeconds * 1.3f + 100.f);
            grids_.clear();
            for (const engine::HeightFieldCollider* g : view_.groundColliders()) grids_.emplace_back(*g);
            chosen_ = plan(model);
            haveChoice_ = true;
        }
        sincePlan_ = 0;
    }
    const Vec3 wanted = haveChoice_ ? chosen_ : aim;

    // The turn the aim needs, about the camera's axes, as a finger movement: the controller turns
    // the aim by Xsestivity degrees per pixel across and Ysestivity per pixel up.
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
