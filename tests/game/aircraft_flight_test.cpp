// The flight model: the autopilot's commands for aim points around the nose, the manual axes'
// dead zone and what they take over, the clamping command setters, and (on the real physics)
// a 90-degree turn, the thrust's growth and a disabled model that pushes nothing.
#include "game/aircraft_flight.h"
#include "game/flight_recorder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "support/test_world.h"

namespace {
using engine::RawInput;
using engine::Vec3;
using Skyrig::SkyrigController;
using Skyrig::Demo::Flight;

// About 0.174. Times the usual gain of 5 it gives 0.868, still inside the -1 to 1 range, so the
// 10-degree rows check the gain itself and not the clamp.
const float kSin10 = std::sin(10.f * engine::kDeg2Rad);

// A world point `distance` along the nose turned `right` degrees right and `up` degrees up.
Vec3 aimAround(const engine::SceneObject& o, float right, float up, float distance = 200.f) {
    // The x angle is positive nose down, so `up` goes in negated. The turn is made in the
    // aircraft's own frame and then carried into the world by its rotation; its scale is left out.
    // 10 right and 0 up gives the local direction (0.174, 0, 0.985).
    Vec3 local = engine::euler(-up, right, 0) * engine::vec::forward;
    return o.position() + o.rotation() * local * distance;
}

// One pose and one aim point, with the three commands the autopilot must return for them.
struct AutopilotCase {
    const char* what;
    Vec3 aircraftEuler;  // x pitch (down), y heading, z bank (right wing up)
    Vec3 aircraftScale;
    float right, up;     // aim point around the nose, degrees
    // `sensitivity` multiplies the sideways and vertical parts of the unit direction to the aim.
    // `aggressiveTurnAngle` is the angle off the nose at which roll has gone all the way from
    // levelling the wings to matching the yaw.
    float sensitivity, aggressiveTurnAngle;
    // Expected commands, each clamped to -1..1. Positive pitch is nose down, positive roll lowers
    // the right wing.
    float yaw, pitch, roll;
};

// Calls the autopilot directly, with no frame run, so the results depend on the pose, the two
// settings and the aim point alone.
TEST(FlightAutopilot, CommandsForAimPointsAroundTheNose) {
    const Vec3 one{1, 1, 1};
    // 5 degrees is half of the aggressive angle 10, so roll lies half way between the levelling
    // command, sin 30 = 0.5, and the yaw, 0.436: 0.5 + (0.436 - 0.5) * 0.5 = 0.468.
    const float s5 = 5 * std::sin(5.f * engine::kDeg2Rad);
    // Expected roll is a blend: the height of the right wing (sine of the bank) at 0 degrees off
    // the nose, the yaw command at the aggressive angle and beyond. With that angle at 40, an aim
    // 10 off gives 10/40 of the yaw, 0.217. Directly behind, the blend is complete and the yaw is
    // sin 180 = 0, so a banked aircraft gets no roll.
    const AutopilotCase cases[] = {
        {"straight ahead, level: nothing to do", {0, 0, 0}, one, 0, 0, 5, 10, 0, 0, 0},
        {"straight ahead, right wing up 30: roll the wings level", {0, 0, 30}, one, 0, 0, 5, 10, 0, 0, 0.5f},
        {"straight ahead, left wing up 30", {0, 0, -30}, one, 0, 0, 5, 10, 0, 0, -0.5f},
        {"10 right: bank as hard as the yaw", {0, 0, 0}, one, 10, 0, 5, 10, 5 * kSin10, 0, 5 * kSin10},
        {"10 right while banked: still roll = yaw", {0, 40, 20}, one, 10, 0, 5, 10, 5 * kSin10, 0, 5 * kSin10},
        {"5 right, banked 30: half way from level to the yaw", {0, 0, 30}, one, 5, 0, 5, 10, s5, 0,
         0.5f + (s5 - 0.5f) * 0.5f},
        {"20 right: yaw and roll saturate", {0, 0, 0}, one, 20, 0, 5, 10, 1, 0, 1},
        {"30 left", {0, 0, 0}, one, -30, 0, 5, 10, -1, 0, -1},
        {"10 up: nose up is a negative pitch", {0, 0, 0}, one, 0, 10, 5, 10, 0, -5 * kSin10, 0},
        {"10 down", {20, 0, 0}, one, 0, -10, 5, 10, 0, 5 * kSin10, 0},
        {"25 up: pitch saturates, wings level", {0, 0, 0}, one, 0, 25, 5, 10, 0, -1, 0},
        {"directly behind: no yaw or pitch, no bank", {0, 0, 30}, one, 180, 0, 5, 10, 0, 0, 0},
        {"gain 1", {0, 0, 0}, one, 10, 0, 1, 10, kSin10, 0, kSin10},
        {"aggressive angle 0 always levels", {0, 0, 30}, one, 20, 0, 5, 0, 1, 0, 0.5f},
        {"aggressive angle 40: a quarter of the way at 10", {0, 0, 0}, one, 10, 0, 5, 40, 5 * kSin10, 0,
         5 * kSin10 * 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        engine::LogCapture quiet;  // no body, no controller: not what is tested here
        auto& plane = world.engine().createObject("Plane");
        // Away from the origin, so an aim point mistaken for a direction would give wrong
        // commands.
        plane.setPosition({3, 50, -20});
        plane.setEulerAngles(c.aircraftEuler);
        plane.setLocalScale(c.aircraftScale);
        auto& flight = plane.addComponent<Flight>();
        flight.sensitivity = c.sensitivity;
        flight.aggressiveTurnAngle = c.aggressiveTurnAngle;
        // 9 is outside the command range, so an output the call failed to write would show up in
        // the checks below.
        float yaw = 9, pitch = 9, roll = 9;
        flight.RunAutopilot(aimAround(plane, c.right, c.up), yaw, pitch, roll);
        EXPECT_NEAR(yaw, c.yaw, 1e-4f);
        EXPECT_NEAR(pitch, c.pitch, 1e-4f);
        EXPECT_NEAR(roll, c.roll, 1e-4f);
    }
}

TEST(FlightAutopilot, AimIsTakenInTheAircraftsOwnSpaceWithItsScaleAndAtItsOwnPosition) {
    testing_support::TestWorld world;
    engine::LogCapture quiet;
    auto& plane = world.engine().createObject("Plane");
    auto& flight = plane.addComponent<Flight>();
    float yaw = 0, pitch = 0, roll = 0;
    plane.setLocalScale({2, 1, 1});
    // The x scale of 2 halves the local x: (10, 0, 100) becomes (5, 0, 100).
    flight.RunAutopilot({10, 0, 100}, yaw, pitch, roll);
    // The first 5 is the gain of a newly made component, the second the halved local x. The result
    // is about 0.25; without the scale it would be about 0.50.
    EXPECT_NEAR(yaw, 5 * 5 / std::sqrt(5.f * 5 + 100 * 100), 1e-4f) << "a wide aircraft sees the point nearer its nose";

    plane.setLocalScale({1, 1, 1});
    plane.setEulerAngles({0, 0, 30});
    // The offset to the aim is the zero vector, which has no direction to normalise. Yaw and pitch
    // must come out as 0, and a NaN would fail these comparisons too. Roll falls back to
    // levelling: sin 30 = 0.5.
    flight.RunAutopilot(plane.position(), yaw, pitch, roll);
    EXPECT_EQ(yaw, 0.f) << "the aircraft's own position: no direction";
    EXPECT_EQ(pitch, 0.f);
    EXPECT_NEAR(roll, 0.5f, 1e-4f) << "and the wings level";
}

TEST(FlightCommands, SettersClampAndGettersReadTheFields) {
    // A bare component on no scene object is enough here, since the setters and getters work on
    // its own fields.
    Flight f;
    // Each name is both a setter and a getter; the pointer type `void (Flight::*)(float)` picks
    // the setter overload. The field is read through its own pointer, so the getter cannot hide a
    // wrong stored value.
    struct {
        void (Flight::*set)(float);
        float value, stored;
        float Flight::*field;
    } const cases[] = {
        {&Flight::Pitch, 1.7f, 1.f, &Flight::pitch},  {&Flight::Pitch, 0.9f, 0.9f, &Flight::pitch},
        {&Flight::Roll, -3.f, -1.f, &Flight::roll},   {&Flight::Roll, -0.2f, -0.2f, &Flight::roll},
        {&Flight::Yaw, 1.01f, 1.f, &Flight::yaw},     {&Flight::Yaw, -1.f, -1.f, &Flight::yaw},
    };
    for (const auto& c : cases) {
        (f.*c.set)(c.value);
        // Exact comparison is right: a clamp returns either the limit or the value it was given.
        EXPECT_EQ(f.*c.field, c.stored) << c.value;
    }
    f.pitch = 2.5f;  // the frame step writes the fields unclamped
    EXPECT_EQ(f.Pitch(), 2.5f);
}

// An aircraft with a controller whose aim is 10 degrees right and 10 up of the nose, so that
// each autopilot command is non-zero and tells itself apart from a manual one.
const char* kAimedScene = R"({ "objects": [
  { "name": "Plane", "components": [ { "type": "Flight", "controller": "Rig" } ] },
  { "name": "Rig", "components": [ { "type": "SkyrigController", "aircraft": "Plane",
      "mouseAim": "Aim", "cameraRig": "CamRig", "cam": "Camera" } ],
    "children": [ { "name": "Aim", "rotation": [-10, 10, 0] },
      { "name": "CamRig", "children": [ { "name": "Camera", "components": [ { "type": "Camera" } ] } ] } ] }
]})";

// A stick position and which commands it takes from the autopilot. The horizontal axis takes roll;
// the vertical axis takes pitch and roll together, so a row with `pitchOverride` also has
// `rollOverride`.
struct AxisCase {
    const char* what;
    float h, v;
    bool rollOverride, pitchOverride;
};

TEST(FlightFrame, ManualAxesTakeOverOutsideTheDeadZone) {
    // The limit is strict, and 0.25 has an exact float value, so the boundary rows really sit on
    // it: 0.25 stays with the autopilot, 0.26 does not.
    const AxisCase cases[] = {
        {"centred: the autopilot flies", 0, 0, false, false},
        {"horizontal exactly 0.25 does not take over", 0.25f, 0, false, false},
        {"horizontal 0.26 takes roll", 0.26f, 0, true, false},
        {"horizontal -0.26 takes roll", -0.26f, 0, true, false},
        {"vertical exactly -0.25 does not", 0, -0.25f, false, false},
        {"vertical 0.26 takes pitch and hands roll to the horizontal axis at 0", 0, 0.26f, true, true},
        {"vertical -0.5 with a small horizontal 0.1: roll is 0.1", 0.1f, -0.5f, true, true},
        {"both out", -0.9f, 0.9f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        engine::LogCapture quiet;
        ASSERT_FALSE(world.loadText(kAimedScene).empty());
        auto* flight = world.engine().find("Plane")->getComponent<Flight>();
        auto* rig = world.engine().find("Rig")->getComponent<SkyrigController>();
        float autoYaw = 0, autoPitch = 0, autoRoll = 0;
        // Worked out before the frame as the reference for it. The plane in this scene has no
        // rigid body to move it, so the same commands are due when the frame runs.
        flight->RunAutopilot(rig->MouseAimPos(), autoYaw, autoPitch, autoRoll);
        // Guards the test itself: commands near 0 could not be told from a centred stick, and the
        // checks below would prove little.
        ASSERT_GT(std::abs(autoYaw), 0.5f);
        ASSERT_GT(std::abs(autoPitch), 0.5f);
        RawInput in;
        in.stick = {c.h, c.v};
        world.input().push(in);
        flight->Pitch(0.3f);  // overwritten by the frame
        world.frame();
        EXPECT_EQ(flight->rollOverride, c.rollOverride);
        EXPECT_EQ(flight->pitchOverride, c.pitchOverride);
        EXPECT_NEAR(flight->yaw, autoYaw, 1e-4f) << "yaw always comes from the autopilot";
        // The stick value goes through as it is, not rescaled from the edge of the dead zone: 0.26
        // gives a pitch of 0.26.
        EXPECT_NEAR(flight->pitch, c.pitchOverride ? c.v : autoPitch, 1e-4f);
        // With the vertical axis at 0.26 and the horizontal at 0, roll must be 0, not the
        // autopilot's value.
        EXPECT_NEAR(flight->roll, c.rollOverride ? c.h : autoRoll, 1e-4f);
    }
}

TEST(FlightFrame, WithoutAControllerItLogsOnceAndFliesOnTheAxesOnly) {
    testing_support::TestWorld world;
    engine::LogCapture log;
    ASSERT_FALSE(world.loadText(R"({ "objects": [ { "name": "Plane", "components": [ { "type": "Flight" } ] } ]})").empty());
    auto* flight = world.engine().find("Plane")->getComponent<Flight>();
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "Plane: Plane - Missing reference to SkyrigController!"));
    RawInput in;
    in.stick = {0.1f, 0.6f};
    world.input().push(in);
    // One input was pushed for three frames, so the first reads 0.6 and the other two read a
    // centred stick.
    world.frames(3);
    EXPECT_EQ(log.count("Plane: Plane - Missing reference to SkyrigController!"), 1u);
    EXPECT_EQ(flight->yaw, 0.f);
    EXPECT_NEAR(flight->pitch, 0.f, 1e-6f) << "the script ran out: the axes read 0 again";
    // Set by hand, then replaced by the frame: vertical 0.6 is outside the dead zone, so roll
    // becomes the horizontal axis, 0.1.
    flight->Roll(0.5f);
    world.input().push(in);
    world.frame();
    EXPECT_NEAR(flight->pitch, 0.6f, 1e-6f);
    EXPECT_NEAR(flight->roll, 0.1f, 1e-6f);
}

// --- On the real physics -------------------------------------------------------------------

// A test world with the physics world in its engine (added before any scene is loaded).
class PhysicsFlight {
public:
    explicit PhysicsFlight(float frameSeconds = 1.f / 60.f) : world(frameSeconds) {
        world.engine().addSubsystem(physics);
    }
    // `physics` is declared after `world` and so is destroyed before it. It has to leave the
    // engine here, while both are still alive.
    ~PhysicsFlight() { world.engine().removeSubsystem(physics); }
    PhysicsFlight(const PhysicsFlight&) = delete;
    PhysicsFlight& operator=(const PhysicsFlight&) = delete;

    testing_support::TestWorld world;
    engine::PhysicsWorld physics;
};

// Compass heading of a direction: 0 along +z, 90 along +x.
float headingOf(Vec3 f) { return std::atan2(f.x, f.z) * engine::kRad2Deg; }
// Bank of the wings, positive with the right wing up.
float bankOf(const engine::SceneObject& o) { return std::asin(engine::clamp(o.right().y, -1, 1)) * engine::kRad2Deg; }

TEST(FlightScene, TurnsNinetyDegreesToTheAimAndLevelsItsWings) {
    PhysicsFlight f;
    engine::LogCapture log;
    ASSERT_TRUE(f.world.loadScene("flight_test"));
    for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    auto* plane = f.world.engine().find("Aircraft");
    auto* aim = f.world.engine().find("Aim");
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(aim, nullptr);
    ASSERT_NE(plane->getComponent<Flight>(), nullptr);

    // Settle into straight flight along the aim first.
    f.world.runUntil([] { return false; }, 3.0);
    // The settling run above has a condition that stays false, so it lasts its full 3 seconds.
    float start = headingOf(aim->forward());
    ASSERT_NEAR(headingOf(plane->forward()), start, 2.f);
    // The new turn is multiplied on the left, so it is about the world's up axis and adds 90 to
    // the compass heading whatever the aim's own pitch.
    aim->setRotation(engine::angleAxis(90, engine::vec::up) * aim->rotation());
    // Headings come from atan2 and end at 180, and the checks below subtract them without
    // wrapping. The scene's aim must therefore start well below heading 90.
    const float target = start + 90.f;

    double turnStarted = f.world.engine().time().time;
    float maxBank = 0.f, maxHeading = -1e9f;
    // The condition also gathers the peak bank and heading as it is polled, which the checks after
    // the turn need.
    bool done = f.world.runUntil([&] {
        maxBank = std::max(maxBank, std::abs(bankOf(*plane)));
        maxHeading = std::max(maxHeading, headingOf(plane->forward()));
        // Both must hold at the same moment, so sweeping through the target heading while still
        // banked does not end the run.
        return std::abs(headingOf(plane->forward()) - target) < 3.f && std::abs(bankOf(*plane)) < 5.f;
    }, 5.0);
    double took = f.world.engine().time().time - turnStarted;
    ASSERT_TRUE(done) << "heading " << headingOf(plane->forward()) << " bank " << bankOf(*plane);
    EXPECT_GT(took, 0.5) << "a turn takes time";
    EXPECT_GT(maxBank, 20.f) << "it banked into the turn";
    EXPECT_LT(maxHeading, target + 5.f) << "no swing past the aim";

    // And it stays there: no oscillation around the aim.
    f.world.runUntil([&] {
        // Checked at each poll; returning false keeps the run going for the whole 3 seconds.
        EXPECT_NEAR(headingOf(plane->forward()), target, 3.f);
        EXPECT_LT(std::abs(bankOf(*plane)), 5.f);
        return false;
    }, 3.0);
    auto* body = plane->getComponent<engine::RigidBody>();
    // Takes the heading of the motion, not of the nose, so an aircraft that turned but kept
    // sliding its old way would fail.
    EXPECT_NEAR(headingOf(body->velocity()), target, 5.f) << "and flies where it points";
}

TEST(FlightScene, SettlesAtASteadySpeedAtConstantThrust) {
    PhysicsFlight f;
    ASSERT_TRUE(f.world.loadScene("flight_test"));
    auto* flight = f.world.engine().find("Aircraft")->getComponent<Flight>();
    auto* body = f.world.engine().find("Aircraft")->getComponent<engine::RigidBody>();
    // Stops the thrust from growing; otherwise there would be no steady speed to settle at.
    flight->insSpeedpersecond = 0.f;
    f.world.runUntil([] { return false; }, 8.0);
    float at8 = glm::length(body->velocity());
    f.world.runUntil([] { return false; }, 4.0);
    float at12 = glm::length(body->velocity());
    EXPECT_NEAR(at12, at8, at8 * 0.02f);
    // Drag takes away speed in proportion to speed, so it balances the push at 2000 / (40 * 1) =
    // 50 m/s.
    EXPECT_NEAR(at12, 50.f, 2.f) << "2000 N on the scene's 40 kg against drag 1";
    auto* recorder = f.world.engine().find("Aircraft")->getComponent<Skyrig::Demo::FlightRecorder>();
    ASSERT_NE(recorder, nullptr);
    // Holds only if the speed never went more than 1% above its final value, so it rules out an
    // overshoot as well.
    EXPECT_NEAR(recorder->maxSpeed(), at12, at12 * 0.01f) << "the recorder reads the body's speed";
}

TEST(FlightPhysics, ThrustGrowsToOneHundredAndThirtyInTenSeconds) {
    PhysicsFlight f(0.02f);  // one physics step per frame
    engine::LogCapture quiet;
    ASSERT_FALSE(f.world.loadText(R"({ "objects": [ { "name": "Plane", "components": [
        { "type": "RigidBody", "mass": 1000, "drag": 1, "useGravity": false },
        { "type": "BoxCollider", "size": [6, 1, 6] }, { "type": "Flight" } ] } ]})").empty());
    auto* flight = f.world.engine().find("Plane")->getComponent<Flight>();
    f.world.frame();  // it starts: this frame's step came before, its first is the next frame's
    EXPECT_EQ(flight->thrust, 100.f);
    f.world.frames(250);
    // 250 steps of 0.02 s are 5 seconds. A growth of 3 per second is 0.06 a step, so 15 is added
    // to the starting 100.
    EXPECT_NEAR(flight->thrust, 115.f, 0.01f);
    f.world.frames(250);
    EXPECT_NEAR(flight->thrust, 130.f, 0.01f) << "one step less would be 129.94";
}

// A torque setting and a stick position, with the direction of the turn they must cause. Only
// signs are compared, so the table does not depend on the body's inertia.
struct PushCase {
    const char* what;
    bool enabled;
    Vec3 turnTorque;
    engine::Vec2 stick;  // manual axes: x "Horizontal" (roll), y "Vertical" (pitch)
    float pitchDown, turnRight, rightWingDown;  // signs expected after the push, 0: none
    bool movesForward;
};

TEST(FlightPhysics, ForceAndTorqueActInTheAircraftsOwnAxes) {
    // These aircraft have no controller, so yaw stays 0 and `turnRight` is 0 in each row. The
    // disabled row sets torque and stick on all it can, so that any push would show.
    const PushCase cases[] = {
        {"thrust only: forward along the nose", true, {0, 0, 0}, {0, 0}, 0, 0, 0, true},
        {"pitch +1 lowers the nose", true, {90, 0, 0}, {0, 1}, 1, 0, 0, true},
        {"pitch -1 raises it", true, {90, 0, 0}, {0, -1}, -1, 0, 0, true},
        {"roll +1 lowers the right wing", true, {0, 0, 45}, {1, 0}, 0, 0, 1, true},
        {"disabled: no force, no torque, no thrust growth", false, {90, 25, 45}, {1, 1}, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsFlight f(0.02f);
        engine::LogCapture quiet;
        // The 30-degree heading separates the aircraft's axes from the world's: a force applied
        // along world z would fail. With drag and gravity off, the speed is simply the sum of the
        // pushes.
        ASSERT_FALSE(f.world.loadText(R"({ "objects": [ { "name": "Plane", "rotation": [0, 30, 0], "components": [
            { "type": "RigidBody", "mass": 1000, "drag": 0, "angularDrag": 0, "useGravity": false },
            { "type": "BoxCollider", "size": [6, 1, 6] }, { "type": "Flight" } ] } ]})").empty());
        auto* plane = f.world.engine().find("Plane");
        auto* flight = plane->getComponent<Flight>();
        auto* body = plane->getComponent<engine::RigidBody>();
        flight->turnTorque = c.turnTorque;
        flight->setEnabled(c.enabled);
        // Taken before the push, because the pitch rows turn the nose while they run.
        Vec3 nose = plane->forward();
        engine::RawInput in;
        in.stick = c.stick;
        f.world.frame();  // starts; its steps begin with the next frame
        // Each frame uses up one input, so holding the stick for ten frames takes ten of them.
        for (int i = 0; i < 10; ++i) f.world.input().push(in);
        f.world.frames(10);
        Vec3 v = body->velocity();
        if (c.movesForward) {
            // 100 thrust x 1000 x 0.02 s = 2000 N on 1000 kg: 0.04 m/s each step, along the nose.
            EXPECT_NEAR(glm::dot(v, nose), 10 * 0.04f, 0.01f);
            // The tolerance leaves room for the slight turn of the nose during the push in the
            // torque rows.
            EXPECT_LT(glm::length(v - nose * glm::dot(v, nose)), 0.01f) << "sideways";
        } else {
            // Exact zeros are fair here: nothing else acts on the body, so any difference means
            // the disabled component pushed it.
            EXPECT_EQ(v, Vec3(0));
            EXPECT_EQ(body->angularVelocity(), Vec3(0));
            EXPECT_EQ(flight->thrust, 100.f);
        }
        // Anything under 0.001 counts as no turn, so rounding in the physics is not taken for a
        // direction.
        auto sign = [](float x) { return std::abs(x) < 1e-3f ? 0.f : (x > 0 ? 1.f : -1.f); };
        // The nose's y falls below 0 when it dips, so it is negated to make nose down positive;
        // the right wing below is treated the same way.
        EXPECT_EQ(sign(-plane->forward().y), c.pitchDown);
        EXPECT_EQ(sign(headingOf(plane->forward()) - 30.f), c.turnRight);
        EXPECT_EQ(sign(-plane->right().y), c.rightWingDown);
    }
}

TEST(FlightPhysics, YawTorqueTurnsTheNoseTowardsAnAimOnTheRight) {
    PhysicsFlight f(0.02f);
    engine::LogCapture quiet;
    ASSERT_FALSE(f.world.loadText(R"({ "objects": [
      { "name": "Plane", "components": [
        { "type": "RigidBody", "mass": 1000, "drag": 0, "angularDrag": 0, "useGravity": false },
        { "type": "BoxCollider", "size": [6, 1, 6] },
        { "type": "Flight", "controller": "Rig", "turnTorque": [0, 25, 0] } ] },
      { "name": "Rig", "components": [ { "type": "SkyrigController", "aircraft": "Plane",
          "mouseAim": "Aim", "cameraRig": "CamRig", "cam": "Camera" } ],
        "children": [ { "name": "Aim", "rotation": [0, 30, 0] },
          { "name": "CamRig", "children": [ { "name": "Camera", "components": [ { "type": "Camera" } ] } ] } ] }
    ]})").empty());
    auto* plane = f.world.engine().find("Plane");
    // The first frame starts the component, the other ten each carry one physics step.
    f.world.frames(11);
    EXPECT_GT(headingOf(plane->forward()), 0.01f);
    // An aim 30 degrees to the right also asks for a bank, but the roll part of `turnTorque` is 0,
    // so that command must have no effect.
    EXPECT_NEAR(plane->right().y, 0.f, 1e-4f) << "yaw alone does not bank";
}

}  // namespace
