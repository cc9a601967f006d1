#include "players/human_pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "players/button_tapper.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"

namespace Skyrig {

namespace {
using engine::Vec2;
using engine::Vec3;

// Pictures kept: enough to reach back one reaction time and a little more.
constexpr std::size_t kSightsKept = 16;
// Keeps the pilot's stream apart from the course's, which is seeded with the same number.
constexpr std::uint64_t kPilotStreamSalt = 0xD1B54A32D192ED03ull;
// The learnt feel of the mouse forgets old movements over about this many pictures.
constexpr float kFeelKeeps = 0.95f;
// How much the first guess counts, in squared counts: a few small movements outweigh it.
constexpr float kFirstGuessWeight = 100.f;
// A way that swings further than this off the nose is not one the aircraft can take.
constexpr float kWidestWay = 50.f;
// Ways tried when the wanted one is blocked: every third point of the grid each way.
constexpr int kWayStep = 3;
// The shares of the clearance a way is tried with, roomiest first.
constexpr float kRoomTried[] = {1.f, 0.5f, 0.25f};
// Slowest speed judged by: even a standing picture has a way ahead to keep clear.
constexpr float kSlowest = 20.f;

// The turn from `from` to `to` about the picture's axes, degrees: x to the right, y up.
Vec2 turnBetween(Vec3 from, Vec3 to, Vec3 right, Vec3 up) {
    const float yaw = engine::signedAngle(engine::projectOnPlane(from, up), engine::projectOnPlane(to, up), up);
    const float pitch =
        -engine::signedAngle(engine::projectOnPlane(from, right), engine::projectOnPlane(to, right), right);
    return {yaw, pitch};
}

// Degrees above the horizon.
float climbOf(Vec3 dir) { return std::asin(engine::clamp(dir.y, -1.f, 1.f)) * engine::kRad2Deg; }
}  // namespace

HumanPilot::HumanPilot(std::uint64_t seed) : gen_(seed ^ kPilotStreamSalt) {
    sights_.resize(kSightsKept);
    countsSquared_ = Vec2(kFirstGuessWeight);
    turnTimesCounts_ = Vec2(kFirstGuessWeight * firstGuessDegreesPerCount);
    degreesPerCount_ = Vec2(firstGuessDegreesPerCount);
}

bool HumanPilot::attendPanel(engine::RawInput& out) {
    if (clickFrame_ == 1) {  // the button went down last frame: let it go
        out.mousePosition = clickAt_;
        clickFrame_ = 0;
        return true;
    }
    engine::Button* up = nullptr;
    std::string name;
    for (const std::string& n : panelButtons)
        if (!up && (up = usableButtonNamed(n.c_str()))) name = n;
    if (!up) {
        panel_.clear();
        return false;
    }
    if (name != panel_) {
        panel_ = name;
        panelSince_ = clock_;
    }
    if (clock_ - panelSince_ < readingSeconds) return true;
    auto* rect = up->object().getComponent<engine::RectTransform>();
    if (!rect) return true;
    const auto corners = rect->worldCorners();
    clickAt_ = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    out.mousePosition = clickAt_;
    out.mouseButtons[0] = true;
    clickFrame_ = 1;
    panelSince_ = clock_;  // should the click miss, read it again before the next one
    return true;
}

const Sight* HumanPilot::seenReactionAgo() const {
    const Sight* best = nullptr;
    const std::size_t kept = std::min(sightsTaken_, sights_.size());
    for (std::size_t i = 0; i < kept; ++i) {
        const Sight& s = sights_[i];
        if (s.time <= clock_ - reactionSeconds + 1e-9 && (!best || s.time > best->time)) best = &s;
    }
    return best;
}

Vec2 HumanPilot::countsBetween(double from, double to) const {
    Vec2 sum{0};
    for (const Moved& m : moved_)
        if (m.time >= from && m.time < to) sum += m.counts;
    return sum;
}

Vec2 HumanPilot::turnedSince(double time) const {
    const Vec2 c = countsBetween(time, std::numeric_limits<double>::max());
    return {c.x * degreesPerCount_.x, c.y * degreesPerCount_.y};
}

void HumanPilot::learnGain(const AimSeen& earlier, const Sight& later) {
    // The aim marker moved by the mouse alone: what it turned for the counts between the two
    // pictures is the feel of the mouse.
    const Vec2 turn = turnBetween(earlier.aim, later.aim, earlier.right, earlier.up);
    const Vec2 counts = countsBetween(earlier.time, later.time);
    for (int a = 0; a < 2; ++a) {
        turnTimesCounts_[a] = turnTimesCounts_[a] * kFeelKeeps + turn[a] * counts[a];
        countsSquared_[a] = countsSquared_[a] * kFeelKeeps + counts[a] * counts[a];
        // Never forgotten below the first guess's weight, so a hand at rest keeps its feel.
        if (countsSquared_[a] < kFirstGuessWeight) {
            turnTimesCounts_[a] *= kFirstGuessWeight / countsSquared_[a];
            countsSquared_[a] = kFirstGuessWeight;
        }
        // A feel of next to nothing would ask the hand for endless movements: kept off zero.
        const float feel = turnTimesCounts_[a] / countsSquared_[a];
        const float least = 0.01f * firstGuessDegreesPerCount;
        degreesPerCount_[a] = std::abs(feel) >= least ? feel : (feel < 0.f ? -least : least);
    }
}

float HumanPilot::blockedAfter(Vec3 nose, Vec3 way, float speed, float horizon, float room) const {
    // The way as a person pictures it: on along the nose while the hand and the aircraft
    // respond, then round towards the way at the rate the aircraft is seen to turn.
    const float turn = engine::angle(nose, way);
    Vec3 axis = glm::cross(nose, way);
    const bool turns = turn > 0.5f && glm::length(axis) > 1e-4f;
    if (turns) axis = glm::normalize(axis);
    // Steps short enough that the clearance spheres along the way overlap.
    const float step = std::min(0.1f, clearanceMetres * room / speed);
    Vec3 at{0}, dir = nose;
    float turned = 0.f;
    for (float t = step; t <= horizon + 1e-4f; t += step) {
        if (turns && t > respondSeconds && turned < turn) {
            const float by = std::min(turnFeelDegreesPerSecond * step, turn - turned);
            dir = engine::angleAxis(by, axis) * dir;
            turned += by;
        }
        at += dir * (speed * step);
        const float need = (clearanceMetres + clearanceGrowth * speed * t) * room;
        // near_ is ordered by distance: only the points in a shell about this one can be near it.
        const float r = glm::length(at);
        auto from = std::lower_bound(nearDistance_.begin(), nearDistance_.end(), r - need);
        for (auto it = from; it != nearDistance_.end() && *it <= r + need; ++it) {
            const Vec3& p = near_[static_cast<std::size_t>(it - nearDistance_.begin())];
            const Vec3 d = p - at;
            if (glm::dot(d, d) < need * need) return t;
        }
    }
    return horizon;
}

const Sight::Ring* HumanPilot::ringToFlyFor(const Sight& s, Vec3 now) {
    const float speed = std::max(s.speed, kSlowest);
    const Sight::Ring* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const Sight::Ring& ring : s.rings) {
        const Vec3 rel = ring.at - now;
        const float d = glm::length(rel);
        const float along = glm::dot(rel, s.nose);
        if (along < ring.radius) continue;  // being passed, or behind
        // Close and on the nose: it will be flown through whatever the hand does now, so the
        // eye is already on what comes after it.
        if (along < speed * madeSeconds && glm::length(rel - s.nose * along) < ring.radius * 0.6f) continue;
        // A near ring far off the nose can no longer be made; a further one still can.
        const float widest = widestRingDegrees * engine::clamp(d / (speed * 2.f), 0.35f, 1.f);
        if (engine::angle(s.nose, rel) > widest) continue;
        float cost = d * (ring.bonus ? 0.8f : 1.f);
        if (haveTarget_ && glm::distance(ring.at, target_) < 10.f) cost *= 0.7f;  // the one it was going for
        if (cost < bestCost) {
            bestCost = cost;
            best = &ring;
        }
    }
    return best;
}

Vec3 HumanPilot::clearWay(const Sight& s, Vec3 want, float speed) {
    const float reach = speed * clearAheadSeconds;
    ways_.clear();
    ways_.push_back(want);
    for (int r = kWayStep / 2; r < s.rows; r += kWayStep)
        for (int c = kWayStep / 2; c < s.cols; c += kWayStep) {
            const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(s.cols) + static_cast<std::size_t>(c);
            // The way towards what that point of the screen shows, from the aircraft.
            const Vec3 seen = s.eye + s.direction[i] * std::min(s.depth[i], reach);
            const Vec3 way = engine::normalizeOrZero(seen - s.aircraft);
            if (engine::angle(way, s.nose) <= kWidestWay) ways_.push_back(way);
        }
    // With room to spare if there is a way that has it; if not, a tighter pass is taken rather
    // than none; and with no way clear even so, the one that stays clear longest.
    Vec3 best = want;
    for (float room : kRoomTried) {
        float bestCost = std::numeric_limits<float>::max();
        bool anyClear = false;
        for (const Vec3& way : ways_) {
            const float clear = blockedAfter(s.nose, way, speed, clearAheadSeconds, room);
            float cost = engine::angle(way, want) + 0.5f * std::max(0.f, climbOf(way) - freeClimbDegrees);
            if (avoiding_) cost += 0.2f * engine::angle(way, lastWay_);  // a person does not dither
            if (clear < clearAheadSeconds) cost = 1000.f + 100.f * (clearAheadSeconds - clear);  // the later, the better
            else anyClear = true;
            if (cost < bestCost) {
                bestCost = cost;
                best = way;
            }
        }
        if (anyClear) break;
    }
    return best;
}

Vec3 HumanPilot::judge(const Sight& s) {
    const float speed = std::max(s.speed, kSlowest);
    const float reach = speed * clearAheadSeconds;
    // What is seen in the way ahead, from the aircraft, nearest first.
    near_.clear();
    nearDistance_.clear();
    order_.clear();
    for (std::size_t i = 0; i < s.depth.size(); ++i) {
        if (!s.seesSolid(i)) continue;
        const Vec3 rel = s.pointAt(i) - s.aircraft;
        const float d = glm::length(rel);
        if (glm::dot(rel, s.nose) > -clearanceMetres && d < reach * 1.3f) order_.push_back({d, rel});
    }
    std::sort(order_.begin(), order_.end(), [](const NearPoint& a, const NearPoint& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.at.x != b.at.x) return a.at.x < b.at.x;
        if (a.at.y != b.at.y) return a.at.y < b.at.y;
        return a.at.z < b.at.z;
    });
    for (const NearPoint& p : order_) {
        near_.push_back(p.at);
        nearDistance_.push_back(p.distance);
    }
    Vec3 want;
    float horizon = clearAheadSeconds;
    // Rings are judged from where the aircraft is by now: the picture is a reaction time old,
    // and a player knows the aircraft has flown on since.
    const Vec3 now = s.aircraft + s.nose * (speed * reactionSeconds);
    if (const Sight::Ring* ring = ringToFlyFor(s, now)) {
        haveTarget_ = true;
        target_ = ring->at;
        want = engine::normalizeOrZero(ring->at - now);
        // Past the ring there is time to turn for what comes next.
        horizon = std::min(horizon, glm::distance(ring->at, s.aircraft) / speed + respondSeconds);
    } else {
        haveTarget_ = false;
        const Vec3 level{s.nose.x, 0.f, s.nose.z};
        want = glm::length(level) > 0.1f ? glm::normalize(level) : s.nose;
    }
    const float wantClear = blockedAfter(s.nose, want, speed, horizon, 1.f);
    Vec3 way = want;
    if (wantClear >= horizon) {
        avoiding_ = false;
    } else {
        lastWay_ = clearWay(s, want, speed);
        avoiding_ = true;
        way = lastWay_;
    }
    return way;
}

void HumanPilot::read(engine::RawInput& out, float unscaledDeltaTime) {
    clock_ += unscaledDeltaTime;
    if (attendPanel(out)) return;

    if (clock_ - lastLook_ >= lookEverySeconds - 1e-6) {
        Sight& s = sights_[nextSight_];
        if (eye.look(s, clock_)) {
            nextSight_ = (nextSight_ + 1) % sights_.size();
            ++sightsTaken_;
            lastLook_ = clock_;
        }
    }
    const Sight* seen = seenReactionAgo();
    if (!seen) return;
    if (!judgedOne_ || seen->time != judged_.time) {
        if (judgedOne_) learnGain(judged_, *seen);
        wish_ = judge(*seen);
        haveWish_ = true;
        judged_ = {seen->time, seen->aim, seen->eyeRight, seen->eyeUp};
        judgedOne_ = true;
    }
    if (!haveWish_) return;
    // Still to turn: from the aim as seen to the way wanted, less what the hand has done since.
    const Vec2 turn = turnBetween(seen->aim, wish_, seen->eyeRight, seen->eyeUp) - turnedSince(seen->time);
    const Vec2 counts = hand.move(turn, degreesPerCount_, unscaledDeltaTime, gen_);
    out.mouseDelta = counts;
    moved_.erase(std::remove_if(moved_.begin(), moved_.end(), [&](const Moved& m) { return m.time < clock_ - 1.0; }),
                 moved_.end());
    if (counts != Vec2(0)) moved_.push_back({clock_, counts});
}

}  // namespace Skyrig
