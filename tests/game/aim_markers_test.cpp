// The HUD's two markers over the flight controller's points: placed at the camera's screen
// point of each (and kept there by the UI layout), hidden when the point is behind the camera
// or nearer than one unit, and the log lines of a HUD with nothing to draw from.
#include "game/aim_markers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace {
using engine::Vec3;
using Skyrig::SkyrigController;
using Skyrig::Demo::Hud;

// The camera sits 10 behind and 2 above the rig root, which is on the aircraft at the origin;
// the aim and the camera rig look along +z, so a point's depth is its z plus 10.
const char* kHudScene = R"({ "objects": [
  { "name": "Aircraft" },
  { "name": "Rig", "components": [ { "type": "SkyrigController", "aircraft": "Aircraft",
      "mouseAim": "Aim", "cameraRig": "CamRig", "cam": "Camera", "camSmoothSpeed": 0 } ],
    "children": [ { "name": "Aim" },
      { "name": "CamRig", "children": [
        { "name": "Camera", "position": [0, 2, -10], "components": [ { "type": "Camera" } ] } ] } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Boresight", "components": [ { "type": "RectTransform", "sizeDelta": [32, 32] } ] },
      { "name": "AimMarker", "components": [ { "type": "RectTransform", "sizeDelta": [32, 32] } ] } ] },
  { "name": "Hud", "components": [ { "type": "Hud", "skyrig": "Rig", "boresight": "Boresight", "mousePos": "AimMarker" } ] }
]})";

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.engine().addSubsystem(ui_);
        ASSERT_FALSE(world_.loadText(kHudScene).empty());
        rig_ = world_.engine().find("Rig")->getComponent<SkyrigController>();
        hud_ = world_.engine().find("Hud")->getComponent<Hud>();
        boresight_ = world_.engine().find("Boresight");
        aimMarker_ = world_.engine().find("AimMarker");
    }
    void TearDown() override { world_.engine().removeSubsystem(ui_); }

    // Where the scene's camera shows a world point, worked out by hand: it sits at (0, 2, -10)
    // looking along +z and never turns (camSmoothSpeed 0 holds its rig still), with a vertical
    // field of view of 60 degrees over the 1280 x 720 screen, origin bottom left.
    static engine::Vec2 pixelOf(Vec3 worldPoint) {
        const float depth = worldPoint.z + 10.f;
        const float tanHalfHeight = 1.f / std::sqrt(3.f);  // tan 30 degrees
        const float tanHalfWidth = tanHalfHeight * 1280.f / 720.f;
        return {640.f + 640.f * worldPoint.x / depth / tanHalfWidth,
                360.f + 360.f * (worldPoint.y - 2.f) / depth / tanHalfHeight};
    }
    void expectAt(const engine::SceneObject& marker, Vec3 worldPoint) {
        const engine::Vec2 expected = pixelOf(worldPoint);
        EXPECT_NEAR(marker.position().x, expected.x, 0.05f);
        EXPECT_NEAR(marker.position().y, expected.y, 0.05f);
    }

    testing_support::TestWorld world_;
    engine::UiSystem ui_;
    SkyrigController* rig_ = nullptr;
    Hud* hud_ = nullptr;
    engine::SceneObject* boresight_ = nullptr;
    engine::SceneObject* aimMarker_ = nullptr;
};

TEST_F(HudTest, MarkersSitOnTheScreenPointsOfBoresightAndAim) {
    ASSERT_TRUE(hud_->playerCam) << "the camera under the controller is found";
    EXPECT_EQ(hud_->playerCam.get(), world_.engine().find("Camera")->getComponent<engine::Camera>());
    world_.engine().find("Aim")->setEulerAngles({-5, 10, 0});
    world_.frames(3);
    expectAt(*boresight_, rig_->BoresightPos());
    expectAt(*aimMarker_, rig_->MouseAimPos());
    EXPECT_NEAR(boresight_->position().x, 640.f, 0.01f) << "straight ahead: the centre column";
    EXPECT_GT(aimMarker_->position().x, 640.f) << "aim turned right";
    EXPECT_GT(aimMarker_->position().y, boresight_->position().y) << "and up";
    EXPECT_TRUE(boresight_->activeSelf());
    EXPECT_TRUE(aimMarker_->activeSelf());

    // The aircraft moves on: the marker follows its point from frame to frame.
    world_.engine().find("Aircraft")->setEulerAngles({0, -8, 0});
    world_.frames(2);
    expectAt(*boresight_, rig_->BoresightPos());
    EXPECT_LT(boresight_->position().x, 640.f);
}

struct DepthCase {
    const char* what;
    float aimDistance;  // the points' depth in front of the camera is this plus 10
    bool shown;
};

TEST_F(HudTest, MarkerIsHiddenBehindTheCameraOrWithinOneUnitOfIt) {
    const DepthCase cases[] = {
        {"far ahead", 500, true},   {"just beyond one unit", -8.99f, true},
        {"exactly one unit", -9, false}, {"half a unit", -9.5f, false},
        {"in the camera's plane", -10, false}, {"behind", -30, false},
        {"ahead again: shown again", 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rig_->aimDistance = c.aimDistance;
        world_.frame();
        EXPECT_NEAR(hud_->playerCam->worldToScreenPoint(rig_->BoresightPos()).z, c.aimDistance + 10, 1e-3f);
        EXPECT_EQ(boresight_->activeSelf(), c.shown);
        EXPECT_EQ(aimMarker_->activeSelf(), c.shown);
    }
}

TEST(HudReferences, LogsWhatIsMissingAndDrawsNothing) {
    testing_support::TestWorld world;
    engine::LogCapture log;
    ASSERT_FALSE(world.loadText(R"({ "objects": [
      { "name": "Rig", "components": [ { "type": "SkyrigController" } ] },
      { "name": "NoRig", "components": [ { "type": "Hud" } ] },
      { "name": "NoCam", "components": [ { "type": "Hud", "skyrig": "Rig" } ] } ]})")
                     .empty());
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "NoRig: Hud - Skyrig Controller not assigned!"));
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "NoCam: Hud - No camera found on assigned Skyrig Controller!"));
    EXPECT_FALSE(log.containsSubstring("NoRig: Hud - No camera")) << "a HUD without a controller stops at the first line";
    auto* noCam = world.engine().find("NoCam")->getComponent<Hud>();
    EXPECT_FALSE(noCam->playerCam);
    std::size_t linesAtCreation = log.lines().size();
    world.frames(3);
    EXPECT_EQ(log.lines().size(), linesAtCreation) << "reported once, at creation, not every frame";
}

}  // namespace
