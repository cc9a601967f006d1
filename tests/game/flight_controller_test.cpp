// The flight controller on a small rig: how each kind of input turns the aim (touch, mouse,
// tilt, inversion, two fingers), the freeze key, the camera rig's smoothing and its up
// reference on a steep aim, following the aircraft, and the log lines of a half-built rig.
#include "game/flight_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "support/test_world.h"

namespace {
using engine::Key;
using engine::Quat;
using engine::RawInput;
using engine::Touch;
using engine::Vec2;
using engine::Vec3;
using Skyrig::SkyrigController;

// Rig root with the aim and the camera rig under it, the camera 10 behind and 2 above.
const char* kRigScene = R"({ "objects": [
  { "name": "Aircraft", "position": [0, 0, 0] },
  { "name": "Rig", "components": [ { "type": "SkyrigController", "aircraft": "Aircraft",
      "mouseAim": "Aim", "cameraRig": "CamRig", "cam": "Camera" } ],
    "children": [
      { "name": "Aim" },
      { "name": "CamRig", "children": [
        { "name": "Camera", "position": [0, 2, -10], "components": [ { "type": "Camera" } ] } ] } ] }
]})";

// Yaw (right positive) and elevation (up positive) of a direction, degrees.
float yawOf(Vec3 f) { return std::atan2(f.x, f.z) * engine::kRad2Deg; }
// The direction need not be a unit vector, since y is divided by its length, but a zero vector has
// no elevation. The clamp keeps a ratio that rounding pushed just past 1 from turning asin into
// NaN when the aim is straight up or down.
float elevationOf(Vec3 f) { return std::asin(std::clamp(f.y / glm::length(f), -1.f, 1.f)) * engine::kRad2Deg; }

// Builds a finger that is already down and dragging. The position is the same for every finger, so
// cases differ only in movement and finger id; a two-finger case has to pass distinct ids.
Touch touchMoved(Vec2 delta, int finger = 0) {
    Touch t;
    t.fingerId = finger;
    t.position = {400, 300};
    t.deltaPosition = delta;
    t.phase = engine::TouchPhase::Moved;
    return t;
}

// Loads the rig scene but runs no frame, so a test can still place objects or change settings
// before the controller starts on its first frame.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(world_.loadText(kRigScene).empty());
        rig_ = world_.engine().find("Rig")->getComponent<SkyrigController>();
        aim_ = world_.engine().find("Aim");
        camRig_ = world_.engine().find("CamRig");
        aircraft_ = world_.engine().find("Aircraft");
        ASSERT_NE(rig_, nullptr);
    }

    // Owns the scene; the raw pointers below point into it and are looked up again for each test
    // by SetUp.
    testing_support::TestWorld world_;
    SkyrigController* rig_ = nullptr;
    engine::SceneObject* aim_ = nullptr;
    engine::SceneObject* camRig_ = nullptr;
    engine::SceneObject* aircraft_ = nullptr;
};

// One row of the input table: two samples for two consecutive frames, and the turn expected from
// the second alone. The aim starts level and facing +z, so yaw and elevation can be read straight
// off its forward direction.
struct InputCase {
    const char* what;
    float invert;
    float useTilt;
    RawInput start;  // the first frame: the controller starts and calibrates the tilt on it
    RawInput input;  // the frame whose turn is measured
    float yaw;       // degrees the aim turns right
    float elevation; // degrees the aim rises
};

// Leaves the accelerometer flag at its default, which is what the "no tilt sensor" rows rely on to
// see the finger steer even with UseTilt on.
RawInput withTouches(std::vector<Touch> touches) {
    RawInput r;
    r.touches = std::move(touches);
    return r;
}
// Takes pixels, not axis units: 10 pixels read as axis 1, which the controller turns into 3
// degrees.
RawInput withMouse(Vec2 pixels) {
    RawInput r;
    r.mouseDelta = pixels;
    return r;
}
// Acceleration is in g. Touches can ride along in the same sample, so a row can show that they are
// ignored while tilt steers.
RawInput withTilt(Vec3 accel, std::vector<Touch> touches = {}) {
    RawInput r;
    r.acceleration = accel;
    r.hasAccelerometer = true;
    r.touches = std::move(touches);
    return r;
}

TEST_F(ControllerTest, InputTurnsTheAimPerFrame) {
    const Vec3 flat{0, 0, -1};
    // Scales behind the numbers: a touch turns 0.1 degrees per pixel sideways and 0.075 per pixel
    // upwards, so 100 pixels give 10 and 7.5. The mouse gives 3 degrees per axis unit both ways.
    // Tilt is taken relative to the start sample: 0.2 g to the side turns 0.2 degrees, while y
    // falling by 0.2 g raises the aim 0.3 degrees. Invert flips only the vertical part of touch
    // and mouse.
    const InputCase cases[] = {
        {"100 pixels right turns 10 degrees right", 1, 0, {}, withTouches({touchMoved({100, 0})}), 10, 0},
        {"100 pixels up raises 7.5 degrees", 1, 0, {}, withTouches({touchMoved({0, 100})}), 0, 7.5f},
        {"inverted: dragging up lowers, sideways unchanged", -1, 0, {}, withTouches({touchMoved({100, 100})}), 10, -7.5f},
        {"two fingers: only the first steers", 1, 0, {},
         withTouches({touchMoved({-50, 0}, 0), touchMoved({400, 300}, 1)}), -5, 0},
        {"a touch outranks the mouse", 1, 0, {},
         [] { RawInput r = withTouches({touchMoved({0, 0})}); r.mouseDelta = {200, 200}; return r; }(), 0, 0},
        {"mouse: axis units times 3", 1, 0, {}, withMouse({10, 20}), 3, 6},  // 10 px = axis 1
        {"mouse, inverted", -1, 0, {}, withMouse({0, 10}), 0, -3},
        {"tilt to the right 0.2 g turns 0.2 degrees", 1, 1, withTilt(flat), withTilt({0.2f, 0, -1}), 0.2f, 0},
        {"tilt ignores touches and inversion", -1, 1, withTilt(flat),
         withTilt({0, -0.2f, -1}, {touchMoved({300, 300})}), 0, 0.3f},
        {"tilt held as at the start: the aim stays", 1, 1, withTilt({0.3f, 0.4f, -0.8f}),
         withTilt({0.3f, 0.4f, -0.8f}, {touchMoved({100, 100})}), 0, 0},
        {"tilt off: acceleration is not read", 1, 0, withTilt(flat), withTilt({0.5f, 0.5f, -1}), 0, 0},
        {"tilt on with no tilt sensor: the finger steers", 1, 1, {}, withTouches({touchMoved({100, 0})}), 10, 0},
        {"tilt on with no tilt sensor: the mouse steers", 1, 1, {}, withMouse({10, 0}), 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each row, because the tilt is calibrated on the first frame and a
        // turned aim would carry over into the next row.
        testing_support::TestWorld world;
        ASSERT_FALSE(world.loadText(kRigScene).empty());
        auto* rig = world.engine().find("Rig")->getComponent<SkyrigController>();
        rig->Invert = c.invert;
        rig->UseTilt = c.useTilt;
        // The samples are consumed one per frame in the order pushed, so start must go first: the
        // controller calibrates on it, and only the next frame's turn is measured.
        world.input().push(c.start);
        world.input().push(c.input);
        world.frame();
        Vec3 before = world.engine().find("Aim")->forward();
        ASSERT_NEAR(yawOf(before), 0.f, 1e-4f) << "the start frame turns nothing";
        world.frame();
        Vec3 after = world.engine().find("Aim")->forward();
        EXPECT_NEAR(yawOf(after), c.yaw, 1e-3f);
        EXPECT_NEAR(elevationOf(after), c.elevation, 1e-3f);
    }
}

TEST(ControllerHeld, WhileTheGameIsHeldNoInputTurnsTheAim) {
    // A panel waits for its button (or the pause): the hand on its way to it steers nothing.
    const Vec3 flat{0, 0, -1};
    struct Case {
        const char* what;
        float useTilt;
        RawInput input;
    } cases[] = {
        {"a finger", 0, withTouches({touchMoved({300, 200})})},
        {"the mouse", 0, withMouse({80, -40})},
        {"the tilt", 1, withTilt({0.5f, 0.3f, -1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        ASSERT_FALSE(world.loadText(kRigScene).empty());
        world.engine().find("Rig")->getComponent<SkyrigController>()->UseTilt = c.useTilt;
        // The start frame runs before the hold begins, so the controller has started and has its
        // tilt reference. Otherwise the tilt row could pass merely because its own sample became
        // the reference.
        world.input().push(withTilt(flat));
        world.frame();
        engine::TimeHold hold;
        hold.set(true);
        // Five frames make any leak plain: unheld, the finger would turn the aim 30 degrees right
        // each frame, the mouse 24, and the tilt 0.5, all far above the 1e-4 tolerance.
        for (int i = 0; i < 5; ++i) world.input().push(c.input);
        world.frames(5);
        EXPECT_NEAR(yawOf(world.engine().find("Aim")->forward()), 0.f, 1e-4f);
        EXPECT_NEAR(elevationOf(world.engine().find("Aim")->forward()), 0.f, 1e-4f);
    }
}

TEST_F(ControllerTest, TurnsAreAboutTheCameraAxes) {
    // With the camera rig looking right, "up the screen" is still up, and "right on the
    // screen" turns the aim about the camera's up axis.
    camRig_->setEulerAngles({0, 90, 0});
    // The aim now points along world +x. A turn about the world's x axis would only roll it and
    // leave its elevation at 0, so the 7.5 degrees below can only come from an axis that turned
    // with the view.
    aim_->setEulerAngles({0, 90, 0});
    rig_->camSmoothSpeed = 0.f;  // keep the rig where it is
    world_.input().push({});
    world_.input().push(withTouches({touchMoved({0, 100})}));
    world_.frames(2);
    EXPECT_NEAR(yawOf(aim_->forward()), 90.f, 1e-3f);
    EXPECT_NEAR(elevationOf(aim_->forward()), 7.5f, 1e-3f);
}

// Five queued samples, one per frame: start, turn to 10 degrees, freeze, turn 20 more while
// frozen, release. The expectations between the frames depend on this order.
TEST_F(ControllerTest, FreezeKeyHoldsTheAimPointAndSnapsBack) {
    RawInput holdC;
    holdC.keysHeld = {Key::C};
    RawInput holdCAndDrag = holdC;
    holdCAndDrag.touches = {touchMoved({200, 0})};
    world_.input().push({});
    world_.input().push(withTouches({touchMoved({100, 0})}));  // aim 10 degrees right
    world_.input().push(holdC);                                 // freeze at 10 degrees
    world_.input().push(holdCAndDrag);                          // look around: +20 degrees
    world_.input().push({});                                    // release
    world_.frames(2);
    // Taken after the second frame, before C is pressed, because the aim object itself moves on
    // during the freeze and this direction is needed for comparison.
    Vec3 aimedAt = aim_->forward();
    EXPECT_FALSE(rig_->isMouseAimFrozen);

    world_.frame();
    EXPECT_TRUE(rig_->isMouseAimFrozen);
    EXPECT_NEAR(yawOf(rig_->frozenDirection), 10.f, 1e-3f);

    world_.frame();
    EXPECT_NEAR(yawOf(aim_->forward()), 30.f, 1e-3f) << "the input still turns the aim object";
    // The point lies 500 units out, the default aim distance. Had it followed the aim object from
    // 10 to 30 degrees, it would be about 174 units away from the frozen point.
    Vec3 aimPoint = rig_->MouseAimPos();
    EXPECT_NEAR(glm::distance(aimPoint, aim_->position() + aimedAt * 500.f), 0.f, 1e-2f)
        << "but the autopilot's point stays along the frozen direction";
    EXPECT_EQ(aimPoint, rig_->GetFrozenMouseAimPos());

    world_.frame();
    EXPECT_FALSE(rig_->isMouseAimFrozen);
    EXPECT_NEAR(yawOf(aim_->forward()), 10.f, 1e-3f) << "release snaps the aim back";
    EXPECT_NEAR(glm::distance(rig_->MouseAimPos(), aim_->position() + aim_->forward() * 500.f), 0.f, 1e-3f);
}

// The share is 1 - exp(-speed * frame time), the part of the remaining angle closed in one frame.
// It does not depend on how large that angle is.
struct SmoothCase {
    const char* what;
    float frameSeconds;
    float camSmoothSpeed;
    float share;  // of the remaining turn covered in one frame
};

TEST(ControllerSmoothing, CameraRigCoversItsShareOfTheRemainingTurnEachFrame) {
    const SmoothCase cases[] = {
        {"60 frames a second, speed 5: about 8.0%", 1.f / 60, 5, 1 - std::exp(-5.f / 60)},
        {"30 frames a second: a bigger share", 1.f / 30, 5, 1 - std::exp(-5.f / 30)},
        {"speed 0 never turns", 1.f / 60, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world(c.frameSeconds);
        ASSERT_FALSE(world.loadText(kRigScene).empty());
        auto* rig = world.engine().find("Rig")->getComponent<SkyrigController>();
        auto* aim = world.engine().find("Aim");
        auto* camRig = world.engine().find("CamRig");
        // Set before the first frame, since the rig already smooths on that one and the loop
        // counts it.
        rig->camSmoothSpeed = c.camSmoothSpeed;
        aim->setEulerAngles({0, 90, 0});
        Quat target = aim->rotation();
        // No input is pushed, so the target stays put and only the camera rig moves. At speed 5
        // and 60 frames a second, the 90 degrees shrink by about 7.2 to 82.8, then by about 6.6 to
        // 76.2.
        float remaining = engine::angle(camRig->rotation(), target);
        for (int frame = 0; frame < 3; ++frame) {
            world.frame();
            float now = engine::angle(camRig->rotation(), target);
            EXPECT_NEAR(remaining - now, remaining * c.share, 1e-2f) << "frame " << frame;
            remaining = now;
        }
    }
    // Checks the "about 8.0%" in the first case's label against the formula.
    EXPECT_NEAR(1 - std::exp(-5.f / 60), 0.080f, 5e-4f);
}

// Step 0 must return the start and a very long step the target. Two steps of 0.1 s must equal one
// of 0.2 s: at speed 5 each covers 39.3% of what is left, 35.4 then 21.5 degrees of the 90,
// together the 56.9 that the single step's 63.2% gives.
TEST(ControllerSmoothing, DampIsAFrameRateIndependentSlerp) {
    Quat a = engine::identityRotation();
    Quat b = engine::euler(0, 90, 0);
    EXPECT_NEAR(engine::angle(SkyrigController::Damp(a, b, 5, 0), a), 0.f, 1e-3f);
    EXPECT_NEAR(engine::angle(SkyrigController::Damp(a, b, 5, 100), b), 0.f, 1e-3f);
    Quat twoSmall = SkyrigController::Damp(SkyrigController::Damp(a, b, 5, 0.1f), b, 5, 0.1f);
    Quat oneBig = SkyrigController::Damp(a, b, 5, 0.2f);
    EXPECT_NEAR(engine::angle(twoSmall, oneBig), 0.f, 1e-2f);
}

struct UpCase {
    const char* what;
    float aimElevation;  // degrees
    bool keepsRigUp;
};

// The up reference changes with how steep the forward direction is, up or down alike. The 60 and
// 65 degree rows bracket the switch between forward y of 0.87 and 0.91, so moving the limit
// outside that range fails a row.
TEST(ControllerUpReference, SteepAimKeepsTheCameraRigsOwnUp) {
    const UpCase cases[] = {
        {"60 degrees up (forward y 0.87): world up", 60, false},
        {"65 degrees up (forward y 0.91): the rig's up", 65, true},
        {"65 degrees down: the rig's up", -65, true},
        {"straight up: the rig's up, no flip", 90, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        ASSERT_FALSE(world.loadText(kRigScene).empty());
        auto* aim = world.engine().find("Aim");
        auto* camRig = world.engine().find("CamRig");
        // A positive pitch looks down, hence the minus sign.
        aim->setEulerAngles({-c.aimElevation, 0, 0});
        camRig->setEulerAngles({-50, 0, 40});  // looking up, banked: its up is far from world up
        Quat before = camRig->rotation();
        Vec3 fwd = aim->forward();
        // The share for the default smoothing speed of 5 and the default frame of 1/60 s; changing
        // either default means changing this line.
        float k = 1 - std::exp(-5.f / 60);
        // Both candidates are worked out before the frame runs, because the frame turns the camera
        // rig and with it the up direction the first one uses.
        Quat withRigUp = engine::slerp(before, engine::lookRotation(fwd, camRig->up()), k);
        Quat withWorldUp = engine::slerp(before, engine::lookRotation(fwd, engine::vec::up), k);
        // If the two candidates nearly coincided, the check below would pass whichever reference
        // was used.
        ASSERT_GT(engine::angle(withRigUp, withWorldUp), 0.5f) << "the case must tell the two apart";
        world.frame();
        Quat expected = c.keepsRigUp ? withRigUp : withWorldUp;
        EXPECT_NEAR(engine::angle(camRig->rotation(), expected), 0.f, 0.05f);
        // Looking straight up, world up is parallel to the view and gives no usable reference. A
        // dot product above 0.95 means the camera's up moved by less than about 18 degrees in the
        // frame.
        if (c.aimElevation == 90) {
            EXPECT_GT(glm::dot(camRig->up(), before * engine::vec::up), 0.95f) << "the camera does not flip";
        }
    }
}

TEST_F(ControllerTest, FollowsTheAircraftAtPhysicsStepsOrAtFrames) {
    // The first 1/60 s frame holds no 0.02 s physics step, the second does.
    aircraft_->setPosition({10, 20, 30});
    aircraft_->setEulerAngles({0, 45, 0});
    world_.frame();
    EXPECT_EQ(rig_->object().position(), Vec3(0)) << "useFixed: no physics step yet";
    world_.frame();
    EXPECT_NEAR(glm::distance(rig_->object().position(), Vec3(10, 20, 30)), 0.f, 1e-4f);
    EXPECT_NEAR(engine::angle(rig_->object().rotation(), engine::identityRotation()), 0.f, 1e-3f)
        << "position only";

    // A single frame of 1/60 s holds no physics step, so the rig can reach the aircraft here only
    // through the per-frame path that useFixed = false selects.
    testing_support::TestWorld world;
    ASSERT_FALSE(world.loadText(kRigScene).empty());
    auto* rig = world.engine().find("Rig")->getComponent<SkyrigController>();
    rig->useFixed = false;
    world.engine().find("Aircraft")->setPosition({-4, 5, 6});
    world.frame();
    EXPECT_NEAR(glm::distance(rig->object().position(), Vec3(-4, 5, 6)), 0.f, 1e-4f);
}

// Both points are 100 units from (1, 2, 3): the aircraft faces +x, giving x = 101, and the aim is
// turned to -x, giving x = -99. No frame runs between turning the aim and reading its point, so
// the point must be computed when asked for.
TEST_F(ControllerTest, AimAndBoresightPoints) {
    rig_->aimDistance = 100.f;
    aircraft_->setPosition({1, 2, 3});
    aircraft_->setEulerAngles({0, 90, 0});
    world_.frames(2);  // the rig root moves onto the aircraft
    EXPECT_NEAR(glm::distance(rig_->BoresightPos(), Vec3(101, 2, 3)), 0.f, 1e-3f);
    aim_->setEulerAngles({0, -90, 0});
    EXPECT_NEAR(glm::distance(rig_->MouseAimPos(), Vec3(-99, 2, 3)), 0.f, 1e-3f);

    // An enabled controller would turn the aim 10 degrees for this drag and shift the point by
    // about 17 units.
    rig_->setEnabled(false);
    world_.input().push(withTouches({touchMoved({100, 0})}));
    world_.frame();
    EXPECT_NEAR(glm::distance(rig_->MouseAimPos(), Vec3(-99, 2, 3)), 0.f, 1e-3f)
        << "a disabled controller keeps answering and no longer turns the aim";
}

TEST(ControllerMissingReferences, LogsEachMissingOneAndDetachesFromItsParent) {
    testing_support::TestWorld world;
    // Set up before the scene is loaded, because the error lines are written during loading; no
    // frame has run when they are read.
    engine::LogCapture log;
    ASSERT_FALSE(world.loadText(R"({ "objects": [
      { "name": "Holder", "position": [5, 0, 0], "rotation": [0, 90, 0], "children": [
        { "name": "Bare", "position": [0, 0, 10], "components": [ { "type": "SkyrigController", "aimDistance": 10 } ] } ] } ]})")
                     .empty());
    const char* expected[] = {
        "BareSkyrigController - No aircraft transform assigned!",
        "BareSkyrigController - No mouse aim transform assigned!",
        "BareSkyrigController - No camera rig transform assigned!",
        "BareSkyrigController - No camera transform assigned!",
    };
    auto lines = log.lines();
    // Fatal on a mismatch, so the loop below never indexes past the captured lines. The order
    // counts as well: aircraft, aim, camera rig, camera.
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].level, engine::LogLevel::Error);
        EXPECT_EQ(lines[i].text, expected[i]);
    }
    // Holder is turned 90 degrees, so the child's local z of 10 points along world +x: 5 + 10 =
    // 15. Detaching must keep that place and heading.
    auto* bare = world.engine().find("Bare");
    EXPECT_EQ(bare->parent(), nullptr);
    EXPECT_NEAR(glm::distance(bare->position(), Vec3(15, 0, 0)), 0.f, 1e-4f) << "world placement kept";

    // Without an aim object or an aircraft the points lie along the controller's own forward
    // (+x here), measured from the world origin.
    auto* rig = bare->getComponent<SkyrigController>();
    // The aim distance is 10. Measured from the object's own position at x = 15, the points would
    // lie at x = 25 instead.
    EXPECT_NEAR(glm::distance(rig->MouseAimPos(), Vec3(10, 0, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(rig->BoresightPos(), Vec3(10, 0, 0)), 0.f, 1e-4f);
    world.input().push(withTouches({touchMoved({100, 0})}));
    // Three frames last 0.05 s, long enough to include physics steps, so both the per-frame and
    // the physics-step code run with every reference absent.
    world.frames(3);  // nothing to turn: no crash, no more lines
    EXPECT_EQ(log.lines().size(), 4u);
}

}  // namespace
