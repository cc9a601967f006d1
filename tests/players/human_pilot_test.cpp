// The pilot limited as a person is, on a small rig of the flight controller: its eye sees only the
// rings the picture shows (not those behind rock, behind the camera or in the fog) and looks past
// the aircraft's own body; it acts a reaction time late, turns the aim onto the ring it sees
// whichever way the mouse's pitch goes, and reads a panel before it clicks the panel's button.
// Its hand makes whole counts, no faster than a hand moves, and the same unsteady hand wobbles
// the aim the more, the more a count turns it.
#include "players/human_pilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/flight_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The aircraft at 130 m heading +z, the camera 18 behind and 4 above it as in the game; a wall
// of rock across the way 245 m ahead, a ring seen before it, one behind it, one behind the
// camera and one beyond the fog (which ends 350 m from the camera).
const char* kScene = R"({ "objects": [
  { "name": "World", "components": [ { "type": "RenderSettings", "fogStart": 200, "fogEnd": 350 } ] },
  { "name": "Aircraft", "position": [0, 130, 0], "components": [ { "type": "BoxCollider", "size": [6, 2, 8] } ] },
  { "name": "Rig", "position": [0, 130, 0], "components": [ { "type": "SkyrigController", "aircraft": "Aircraft",
      "mouseAim": "Aim", "cameraRig": "CamRig", "cam": "Camera" } ],
    "children": [
      { "name": "Aim" },
      { "name": "CamRig", "children": [
        { "name": "Camera", "position": [0, 4, -18], "components": [ { "type": "Camera", "fieldOfView": 60,
            "nearClipPlane": 0.5, "farClipPlane": 1500 } ] } ] } ] },
  { "name": "Wall", "tag": "Finish", "position": [0, 130, 250], "scale": [200, 200, 10],
    "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ] },
  { "name": "Seen", "tag": "Ring", "position": [30, 140, 150], "scale": [9, 9, 9],
    "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 0.85 } ] },
  { "name": "BehindRock", "tag": "Ring", "position": [0, 130, 300], "scale": [9, 9, 9],
    "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 0.85 } ] },
  { "name": "BehindCamera", "tag": "Ring", "position": [0, 130, -60], "scale": [9, 9, 9],
    "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 0.85 } ] },
  { "name": "InTheFog", "tag": "bonus", "position": [-150, 130, 340], "scale": [9, 9, 9],
    "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 0.85 } ] }
]})";

struct Rig {
    engine::PhysicsWorld physics;
    testing_support::TestWorld w;
    Rig() {
        w.engine().addSubsystem(physics);
        EXPECT_FALSE(w.loadText(kScene).empty());
        w.frame();
    }
    ~Rig() { w.engine().removeSubsystem(physics); }
    Skyrig::SkyrigController& controller() { return *w.engine().find("Rig")->getComponent<Skyrig::SkyrigController>(); }
};

// Passes the pilot's input on and keeps what it gave each frame.
class Recorded : public engine::InputSource {
public:
    explicit Recorded(engine::InputSource& player) : player_(player) {}
    void read(engine::RawInput& out, float dt) override {
        player_.read(out, dt);
        frames.push_back(out);
    }
    std::vector<engine::RawInput> frames;

private:
    engine::InputSource& player_;
};

TEST(HumanEyeTest, SeesOnlyTheRingsThePictureShowsAndLooksPastItsOwnAircraft) {
    Rig rig;
    Skyrig::HumanEye eye;
    Skyrig::Sight s;
    ASSERT_TRUE(eye.look(s, 0.0));
    ASSERT_EQ(s.rings.size(), 1u);
    EXPECT_EQ(s.rings[0].at, Vec3(30, 140, 150));
    EXPECT_NEAR(s.rings[0].radius, 0.85f * 9.f, 1e-4f);
    EXPECT_FLOAT_EQ(s.farthest, 350.f);  // the fog, nearer than the far plane

    // Every point of the grid that looks towards the wall sees it at its distance, the ones that
    // look past the aircraft's body among them; the ones above and below it see nothing.
    const Vec3 eyeAt = s.eye;
    int pastTheAircraft = 0;
    for (std::size_t i = 0; i < s.depth.size(); ++i) {
        const Vec3 d = s.direction[i];
        const float toWall = (245.f - eyeAt.z) / d.z;
        const Vec3 there = eyeAt + d * toWall;
        const bool onWall = std::abs(there.x) < 99.f && std::abs(there.y - 130.f) < 99.f && toWall < s.farthest;
        if (onWall) {
            EXPECT_NEAR(s.depth[i], toWall, 1.f) << "point " << i;
        } else if (std::abs(there.x) > 101.f || std::abs(there.y - 130.f) > 101.f) {
            EXPECT_FALSE(s.seesSolid(i)) << "point " << i;
        }
        // Its line passes within the aircraft's box (6 x 2 x 8 about (0, 130, 0)).
        const float toAircraft = (0.f - eyeAt.z) / d.z;
        const Vec3 at = eyeAt + d * toAircraft;
        if (std::abs(at.x) < 2.5f && std::abs(at.y - 130.f) < 0.8f) {
            ++pastTheAircraft;
            EXPECT_GT(s.depth[i], 200.f) << "point " << i << " stops at the aircraft";
        }
    }
    EXPECT_GT(pastTheAircraft, 0);
}

TEST(HumanPilotTest, TurnsTheAimOntoTheRingItSeesAReactionTimeLateEitherPitchSense) {
    for (float invert : {1.f, -1.f}) {
        SCOPED_TRACE(invert);
        Rig rig;
        rig.controller().Invert = invert;
        Skyrig::HumanPilot pilot(3);
        Recorded recorded(pilot);
        rig.w.inputSystem().setSource(&recorded);
        rig.w.frames(150);
        rig.w.inputSystem().setSource(nullptr);

        // Nothing moves the mouse before the first picture is a reaction time old.
        const float dt = rig.w.dt();
        const auto firstMove = std::find_if(recorded.frames.begin(), recorded.frames.end(),
                                            [](const engine::RawInput& in) { return in.mouseDelta != Vec2(0); });
        ASSERT_NE(firstMove, recorded.frames.end());
        const float movedAt = static_cast<float>(firstMove - recorded.frames.begin()) * dt;
        EXPECT_GE(movedAt, pilot.reactionSeconds - 1e-4f);
        EXPECT_LT(movedAt, pilot.reactionSeconds + 2 * pilot.lookEverySeconds);
        for (const auto& in : recorded.frames) {
            EXPECT_EQ(in.mouseDelta.x, std::round(in.mouseDelta.x));
            EXPECT_EQ(in.mouseDelta.y, std::round(in.mouseDelta.y));
        }

        // After two and a half seconds the aim points at the ring, as seen from where the pilot
        // takes the aircraft to be (it stands still here: at the slowest speed it judges by,
        // a reaction time along the nose).
        const Vec3 from{0, 130, 20.f * pilot.reactionSeconds};
        const Vec3 toRing = glm::normalize(Vec3(30, 140, 150) - from);
        EXPECT_LT(engine::angle(rig.controller().mouseAim->forward(), toRing), 2.5f);
    }
}

TEST(HumanPilotTest, ReadsAPanelBeforeItClicksTheButtonWithTheMouse) {
    testing_support::TestWorld w;
    ASSERT_FALSE(w.loadText(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas", "uiScaleMode": 0 } ],
      "children": [ { "name": "HowToPlayButton", "components": [
        { "type": "RectTransform", "anchoredPosition": [100, -50], "sizeDelta": [200, 80] },
        { "type": "Image" }, { "type": "Button" } ] } ] } ] })")
                     .empty());
    auto* button = w.engine().find("HowToPlayButton")->getComponent<engine::Button>();
    int presses = 0;
    button->addListener([&] { ++presses; });
    Skyrig::HumanPilot pilot(1);
    Recorded recorded(pilot);
    w.inputSystem().setSource(&recorded);
    const int readingFrames = static_cast<int>(pilot.readingSeconds / w.dt());
    w.frames(readingFrames - 2);
    EXPECT_EQ(presses, 0);
    w.frames(6);
    EXPECT_EQ(presses, 1);
    w.inputSystem().setSource(nullptr);
    // A mouse's click: the button down in one frame, up in the next, nothing turned meanwhile.
    int downs = 0;
    for (const auto& in : recorded.frames) {
        downs += in.mouseButtons[0];
        EXPECT_EQ(in.mouseDelta, Vec2(0));
        EXPECT_TRUE(in.touches.empty());
    }
    EXPECT_EQ(downs, 1);
}

// The aim's angle the hand has made, frame by frame, asked every frame for what is still to turn
// to `goal` (degrees across), as the pilot asks it.
std::vector<float> steer(Skyrig::MouseHand& hand, float goal, float degreesPerCount, int frames, std::uint64_t seed,
                         std::vector<Vec2>* counts = nullptr) {
    engine::RandomEngine gen(seed);
    float aim = 0.f;
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        const Vec2 c = hand.move({goal - aim, 0.f}, {degreesPerCount, degreesPerCount}, 1.f / 60.f, gen);
        if (counts) counts->push_back(c);
        aim += c.x * degreesPerCount;
        out.push_back(aim);
    }
    return out;
}

TEST(MouseHandTest, ASteadyHandMakesTheTurnInWholeCountsNoFasterThanAHand) {
    struct Case {
        float goal, degreesPerCount;
    } cases[] = {{10.f, 0.3f}, {-40.f, 0.3f}, {90.f, 0.05f}, {5.f, 0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.goal << " degrees at " << c.degreesPerCount << " a count");
        Skyrig::MouseHand hand;
        hand.speedNoise = 0.f;
        hand.driftMmPerSecond = 0.f;
        std::vector<Vec2> counts;
        const auto aim = steer(hand, c.goal, c.degreesPerCount, 240, 1, &counts);
        EXPECT_NEAR(aim.back(), c.goal, c.degreesPerCount + 1e-4f);
        const float mostDegrees = hand.fastestDegreesPerSecond / 60.f + c.degreesPerCount;
        const float mostCounts = hand.fastestMmPerSecond * hand.countsPerMm / 60.f + 1.f;
        for (const Vec2& n : counts) {
            EXPECT_EQ(n.x, std::trunc(n.x));
            EXPECT_EQ(n.y, 0.f);
            EXPECT_LE(std::abs(n.x) * c.degreesPerCount, mostDegrees);
            EXPECT_LE(std::abs(n.x), mostCounts);
        }
    }
}

TEST(MouseHandTest, TheSameUnsteadyHandWobblesTheAimMoreTheMoreACountTurnsIt) {
    // Held on one aim for a minute: how far from it the aim strays, at a low and a high gain.
    auto spread = [](float degreesPerCount) {
        Skyrig::MouseHand hand;
        const auto aim = steer(hand, 0.f, degreesPerCount, 3600, 7);
        double sum = 0;
        for (float a : aim) sum += static_cast<double>(a) * a;
        return std::sqrt(sum / static_cast<double>(aim.size()));
    };
    const double low = spread(0.05f), high = spread(0.3f);
    EXPECT_GT(low, 0.0);
    EXPECT_GT(high, 3.0 * low);
}

}  // namespace
