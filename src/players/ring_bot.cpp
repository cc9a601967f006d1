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
constexpr float kFingerSteps = 16.f;  // per pixel
// More than the rounding of a plan's cost (a float sum of a few dozen terms) could move it.
constexpr float kCostRounding = 0.05f;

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

namespace {

// v over its length, or zero when that is 1e-5 or less (engine::normalizeOrZero, by the
// length's inverse).
Vec3 unitOrZero(Vec3 v) {
    const float l = std::sqrt(glm::dot(v, v));
    return l > 1e-5f ? v * (1.f / l) : Vec3(0);
}

}  // namespace

Vec3 RingBot::pursue(Vec3 position, Vec3 velocity, std::size_t nextRing) const {
    const auto& rings = view_.rings();
    // The heading, its length kept for the speed.
    const float speedNow = std::sqrt(glm::dot(velocity, velocity));
    const Vec3 heading = speedNow > 1e-5f ? velocity * (1.f / speedNow) : Vec3(0);
    const float speed = std::max(20.f, speedNow);
    Vec3 target = rings.empty() ? position + heading * 100.f : rings[std::min(nextRing, rings.size() - 1)].position;
    // Rings it can no longer reach are let go (their distance aside against the reach, squared).
    const float slope = std::min(kReachSlope, kReachSpeed / speed);
    auto reachable = [&](const CourseView::Ring& ring) {
        const Vec3 to = ring.position - position;
        const float reach = std::max(0.f, to.z) * slope + ring.radius;
        return to.x * to.x + to.y * to.y <= reach * reach;
    };
    while (nextRing < rings.size() && !reachable(rings[nextRing])) ++nextRing;
    if (nextRing < rings.size() && rings[nextRing].position.z - position.z < kRingSight) {
        // Of the rings about as far ahead as the next one, the one nearest the way it is going.
        const float z0 = rings[nextRing].position.z;
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = nextRing; i < rings.size() && rings[i].position.z - z0 < 40.f; ++i) {
            if (i != nextRing && !reachable(rings[i])) continue;  // the next one was found reachable
            const Vec3 to = rings[i].position - position;
            const Vec3 aside = to - heading * glm::dot(to, heading);
            const float off = glm::dot(aside, aside);
            if (off < best) {
                best = off;
                target = rings[i].position;
            }
        }
    } else {
        const float ahead = std::max(150.f, speed * 1.2f);
        const float z = position.z + ahead;
        // Clear of the ground ahead even where it stands above the ceiling the bot keeps to.
        const float y = std::max(std::min(position.y, 150.f), view_.groundAt(position.x, z) + 50.f);
        target = Vec3(view_.middleAt(z, y, position.x), y, z);
    }
    const Vec3 to = unitOrZero(target - position);
    // The aircraft follows its aim slowly, so aim past the target by the heading's error.
    return unitOrZero(to + (to - heading) * leadGain);
}

float RingBot::stillPayable(Lookahead& a, float z, float t) const {
    const auto& rings = view_.rings();
    // A step's travel more, for the step that crosses the ring's plane.
    const float reach = z + reachSpeed_ * (horizonSeconds - t + stepSeconds_) + 1.f;
    // The rings up to the reach: the end of them moves a little from one look to the next.
    while (a.reachEnd > a.next && rings[a.reachEnd - 1].position.z > reach) --a.reachEnd;
    while (a.reachEnd < rings.size() && rings[a.reachEnd].position.z <= reach) ++a.reachEnd;
    const float pay = a.reachEnd > a.next ? payBefore_[a.reachEnd] - payBefore_[a.next] : 0.f;
    // A ring flown through later pays less (soon falls with the time): paid now, it pays most.
    return pay * (1.f - 0.4f * t / horizonSeconds);
}

void RingBot::startLookahead(Lookahead& a, std::size_t tried, FlightModel::LaneStates& lanes, int lane) const {
    a = Lookahead{};
    a.tried = tried;
    a.next = firstRing_;
    a.nextRingZ = a.next < view_.rings().size() ? view_.rings()[a.next].position.z : std::numeric_limits<float>::infinity();
    a.reachEnd = view_.rings().size();
    a.previous = start_.position;
    // The first step past the held aim's time (step i is at float(i) * step seconds).
    const float holdFor = tried_[tried].holdFor;
    a.pursueFrom = std::max(1, static_cast<int>(holdFor / stepSeconds_));
    while (static_cast<float>(a.pursueFrom) * stepSeconds_ <= holdFor) ++a.pursueFrom;
    while (a.pursueFrom > 1 && static_cast<float>(a.pursueFrom - 1) * stepSeconds_ > holdFor) --a.pursueFrom;
    lanes.put(lane, start_);
    lanes.want(lane, tried_[tried].aim);
    steerLookahead(a, 1, lanes, lane);
}

[[gnu::always_inline]] inline void RingBot::steerLookahead(Lookahead& a, int i, FlightModel::LaneStates& lanes,
                                                            int lane) const {
    // Past its held aim it flies on to the rings, the way there worked out every few steps (it
    // changes slowly); the aim it steers to changes only then.
    if (i >= a.pursueFrom && (i % kPursueEvery == 0 || !a.pursuing)) steerOnward(a, lanes, lane);
}

void RingBot::steerOnward(Lookahead& a, FlightModel::LaneStates& lanes, int lane) const {
    const Vec3 onward = pursue(lanes.positionOf(lane), lanes.velocityOf(lane), a.next);
    if (onward != a.onward || !a.pursuing) lanes.want(lane, onward);
    a.onward = onward;
    a.pursuing = true;
}

bool RingBot::nearSomething(Lookahead& a, Vec3 position, float t) const {
    const Vec3 moved = position - a.clearFrom;
    if (glm::dot(moved, moved) < a.clearance * a.clearance && t < a.clearUntil) return false;
    const CourseView::Clearance clear = view_.clearance(position, t, margin + kComfort, reachSpeed_);
    a.clearFrom = position;
    a.clearance = clear.distance;
    a.clearUntil = t + clear.within;
    return clear.blocked;
}

[[gnu::always_inline]] inline bool RingBot::judgeLookahead(Lookahead& a, const FlightModel::LaneStates& lanes, int lane,
                                                            float& cheapest) {
    // Most steps cross no ring's plane and are no check: they need no more than this.
    const int i = ++a.steps;
    const Vec3 position = lanes.positionOf(lane);
    if (position.z >= a.nextRingZ) passRings(a, position, i);
    a.previous = position;
    if (i % kCheckEvery != 0 && i < horizonSteps_) return true;
    return checkLookahead(a, lanes, lane, position, i, cheapest);
}

void RingBot::passRings(Lookahead& a, Vec3 position, int i) const {
    // Rings whose plane (across z) was crossed this step: flown through, or missed.
    const auto& rings = view_.rings();
    const float t = static_cast<float>(i) * stepSeconds_;
    while (a.next < rings.size() && rings[a.next].position.z <= position.z) {
        const auto& ring = rings[a.next];
        const float dz = position.z - a.previous.z;
        const float f = dz > 1e-4f ? (ring.position.z - a.previous.z) / dz : 1.f;
        const Vec3 at = a.previous + (position - a.previous) * engine::clamp01(f);
        const float soon = 1.f - 0.4f * t / horizonSeconds;
        if (glm::distance(at, ring.position) < ring.radius - 1.f) a.cost -= (ring.bonus ? kBonusReward : kRingReward) * soon;
        ++a.next;
    }
    a.nextRingZ = a.next < rings.size() ? rings[a.next].position.z : std::numeric_limits<float>::infinity();
}

bool RingBot::checkLookahead(Lookahead& a, const FlightModel::LaneStates& lanes, int lane, Vec3 position, int i,
                             float& cheapest) {
    Tried& tried = tried_[a.tried];
    const float t = static_cast<float>(i) * stepSeconds_;
    auto end = [&](bool abandoned) {
        tried.cost = a.cost + tried.extra;
        tried.abandoned = abandoned;
        if (!abandoned) cheapest = std::min(cheapest, tried.cost);
        return false;
    };
    if (i % kCheckEvery == 0) {
        // Clear by the wider margin is clear by the narrow one too: most points need one look,
        // and many none, lying nearer than the clearance found at a point before them.
        if (nearSomething(a, position, t)) {
            if (view_.blocked(position, t, margin)) {
                a.cost += kCrashCost * (1.5f - 0.5f * t / horizonSeconds);
                return end(false);
            }
            a.cost += 1.f;
        }
        if (position.y > kHighest) a.cost += (position.y - kHighest) * 0.05f;
        // The angle itself only once it is past the limit (by its cosine: v.z / |v| against +z).
        const Vec3 velocity = lanes.velocityOf(lane);
        if (velocity.z < glm::length(velocity) * kOffCourseCosine) {
            const float off = engine::angle(velocity, engine::vec::forward);
            if (off > kOffCourseDegrees) a.cost += (off - kOffCourseDegrees) * 0.05f;
        }
        // Everything else still to come only adds to the cost: given up once it surely ends
        // dearer than the cheapest (with room for the rounding of the costs).
        if (giveUp_ && a.cost - stillPayable(a, position.z, t) > cheapest - tried.extra + kCostRounding)
            return end(true);
    }
    if (i < horizonSteps_) return true;
    // Ending up headed where it will want to go next is worth a little.
    const Vec3 velocity = lanes.velocityOf(lane);
    const Vec3 want = pursue(position, velocity, a.next);
    a.cost += 4.f * (1.f - glm::dot(engine::normalizeOrZero(velocity), want));
    return end(false);
}

void RingBot::flyFrom(const FlightModel& model, std::size_t first, float& cheapest) {
    FlightModel::LaneStates lanes{};
    Lookahead flying[kLaneCount];
    bool busy[kLaneCount] = {};
    std::size_t waiting = first;
    for (;;) {
        for (int k = 0; k < kLaneCount; ++k)
            if (!busy[k] && waiting < tried_.size()) {
                startLookahead(flying[k], waiting++, lanes, k);
                busy[k] = true;
            }
        if (std::none_of(std::begin(busy), std::end(busy), [](bool b) { return b; })) return;
        // An idle lane steps along with the others; what it holds is not looked at.
        model.advance(lanes, stepSeconds_);
        for (int k = 0; k < kLaneCount; ++k) {
            if (!busy[k]) continue;
            busy[k] = judgeLookahead(flying[k], lanes, k, cheapest);
            if (busy[k]) steerLookahead(flying[k], flying[k].steps + 1, lanes, k);
        }
    }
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
        model.advance(s, t <= holdFor ? hold : pursue(s.position, s.velocity, next), dt);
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
    payBefore_.reserve(64);
}

Vec3 RingBot::plan(const FlightModel& model) {
    const FlightModel::State& now = model.now();
    Vec3 heading = engine::normalizeOrZero(now.velocity);
    if (glm::length(heading) == 0.f) heading = now.rotation * engine::vec::forward;
    const Vec3 side = engine::normalizeOrZero(glm::cross(engine::vec::up, heading));
    reachSpeed_ = model.speedBound(horizonSeconds);
    stepSeconds_ = model.fixedStep();
    candidates_.clear();
    for (float yaw : kYaws)
        for (float pitch : kPitches)
            candidates_.push_back(engine::angleAxis(yaw, engine::vec::up) * (engine::angleAxis(-pitch, side) * heading));
    tried_.clear();
    tried_.reserve(candidates_.size() + std::size(kSteadyYaws) * std::size(kSteadyPitches) + 2);
    start_ = now;
    horizonSteps_ = static_cast<int>(horizonSeconds / stepSeconds_);
    view_.foresee(stepSeconds_, horizonSteps_);
    payBefore_.assign(1, 0.f);
    for (const auto& ring : view_.rings()) payBefore_.push_back(payBefore_.back() + (ring.bonus ? kBonusReward : kRingReward));
    firstRing_ = 0;
    while (firstRing_ < view_.rings().size() && view_.rings()[firstRing_].position.z <= now.position.z) ++firstRing_;
    const Vec3 plain = pursue(now.position, now.velocity, 0);
    auto consider = [&](Vec3 aim, float holdFor, float bonus = 0.f) {
        tried_.push_back({0.f, aim, holdFor, kEffortPerDegree * engine::angle(aim, plain) - bonus, false});
    };
    // The last choice (the likeliest to be cheap, so the others are given up soonest), flying
    // straight on to the rings, and the fan. A look-ahead that surely ends dearer than the
    // cheapest flown whole so far is given up: it could be neither the cheapest nor, unless that
    // one fails the physics check, any other plan looked at.
    if (haveChoice_) consider(chosen_, holdSeconds, kKeepChoice);
    consider(plain, 0.f);
    const std::size_t fan = tried_.size();
    for (const Vec3& aim : candidates_) consider(aim, holdSeconds);
    // The fan nearest the last choice first: the first look-aheads flown whole are the likeliest
    // to be cheap, and the rest are given up the sooner. (The choice does not hang on the order.)
    const Vec3 near = haveChoice_ ? chosen_ : plain;
    std::sort(tried_.begin() + static_cast<std::ptrdiff_t>(fan), tried_.end(), [&](const Tried& a, const Tried& b) {
        const float da = glm::dot(a.aim, near), db = glm::dot(b.aim, near);
        if (da != db) return da > db;
        if (a.aim.x != b.aim.x) return a.aim.x < b.aim.x;
        if (a.aim.y != b.aim.y) return a.aim.y < b.aim.y;
        return a.aim.z < b.aim.z;
    });
    float cheapest = std::numeric_limits<float>::infinity();
    flyFrom(model, 0, cheapest);
    // A few aims held all the way: a way out when flying on to the rings would not be, so tried
    // only when no plan so far wins anything (the given-up ones cost more than the cheapest).
    if (cheapest >= kCornered) {
        const std::size_t steady = tried_.size();
        for (float yaw : kSteadyYaws)
            for (float pitch : kSteadyPitches)
                consider(engine::angleAxis(yaw, engine::vec::up) * (engine::angleAxis(-pitch, side) * heading), horizonSeconds);
        flyFrom(model, steady, cheapest);
    }
    ++plans_;
    // The best few, cheapest first, until one whose first stretch the physics itself sees clear.
    // Equal costs are ordered by the aim itself, so every standard library's sort picks the same.
    auto before = [](const Tried& a, const Tried& b) {
        if (a.cost != b.cost) return a.cost < b.cost;
        if (a.holdFor != b.holdFor) return a.holdFor < b.holdFor;
        if (a.aim.x != b.aim.x) return a.aim.x < b.aim.x;
        if (a.aim.y != b.aim.y) return a.aim.y < b.aim.y;
        return a.aim.z < b.aim.z;
    };
    auto best = tried_.end();
    for (auto t = tried_.begin(); t != tried_.end(); ++t)
        if (!t->abandoned && (best == tried_.end() || before(*t, *best))) best = t;
    if (clearToPhysics(model, best->aim, best->holdFor)) return best->aim;
    // Rarely: the next few are wanted in their order, the given-up ones among them.
    const Tried failed = *best;
    flyAbandoned(model);
    std::sort(tried_.begin(), tried_.end(), before);
    for (std::size_t i = 1; i < tried_.size() && i < kPhysicsChecked; ++i)
        if (clearToPhysics(model, tried_[i].aim, tried_[i].holdFor)) return tried_[i].aim;
    return failed.aim;
}

void RingBot::flyAbandoned(const FlightModel& model) {
    // Flown again from the start, and not given up this time.
    std::size_t again = 0;
    for (std::size_t i = 0; i < tried_.size(); ++i)
        if (tried_[i].abandoned) std::swap(tried_[again++], tried_[i]);
    const std::vector<Tried> kept(tried_.begin() + static_cast<std::ptrdiff_t>(again), tried_.end());
    tried_.erase(tried_.begin() + static_cast<std::ptrdiff_t>(again), tried_.end());
    giveUp_ = false;
    float cheapest = std::numeric_limits<float>::infinity();
    flyFrom(model, 0, cheapest);
    giveUp_ = true;
    tried_.insert(tried_.end(), kept.begin(), kept.end());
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
        if (model.read(aircraft, aim)) {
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
    // The finger moves in sixteenths of a pixel, as fine as a screen reports one, which also
    // keeps the game's run small (a recorded movement on that grid takes a byte or two).
    drag = glm::round(drag * kFingerSteps) / kFingerSteps;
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
