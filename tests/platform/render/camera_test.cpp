// The camera's screen mapping: where world points land in pixels (origin bottom left) and at
// what depth, that a pixel's ray leads back to the same pixel, the OpenGL depth range of the
// projection, and which camera is the main one.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/screen.h"
#include "support/test_world.h"

namespace {
using engine::Camera;
using engine::Screen;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kTan30 = 0.57735026f;  // tan of half the default 60-degree field of view

// Each test gets its own fixture from gtest, and so its own world_, so cameras made in one test
// are not in another's world. Tests that set no screen size expect a screen of 1280 by 720, whose
// centre is pixel (640, 360).
class CameraTest : public ::testing::Test {
protected:
    // Angles are in degrees, and field of view and clip planes stay at the camera's defaults
    // unless a test sets them. The reference is to a component on the object made here, so it must
    // not be used once that object is destroyed.
    Camera& makeCamera(Vec3 position, Vec3 eulerDegrees, const std::string& name = "Cam") {
        auto& o = world_.engine().createObject(name);
        o.setPosition(position);
        o.setEulerAngles(eulerDegrees);
        return o.addComponent<Camera>();
    }

    testing_support::TestWorld world_;
};

// A NaN in expected.x marks a case with no exact pixel: x must then only be finite and far off to
// the right.
struct ScreenCase {
    const char* what;
    Vec3 cameraPosition;
    Vec3 cameraEuler;
    Vec3 world;
    Vec3 expected;  // pixels x, y and depth
};

TEST_F(CameraTest, WorldToScreenPointPlacesPointsInPixelsWithDepth) {
    // 10 * 0.57735 is about 5.77, so a point that high at depth 10 lies on the top edge: 360 + 360
    // * 1 = 720.
    const float edge = 10.f * kTan30;  // half the view's height at a depth of 10
    const float aspect = 1280.f / 720.f;
    // Sideways the half-width at depth 10 is 5.77 * 1.778, about 10.26; half of that to the left
    // gives 640 - 0.5 * 640 = 320. Behind the camera the same offset to the right is divided by a
    // negative depth, which flips its sign and gives 320 too. The pitched camera is 10 above and
    // 10 back from its point, so the depth is the diagonal, about 14.14.
    const ScreenCase cases[] = {
        {"straight ahead is the centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {640, 360, 10}},
        {"top edge of the view", {0, 0, 0}, {0, 0, 0}, {0, edge, 10}, {640, 720, 10}},
        {"bottom edge", {0, 0, 0}, {0, 0, 0}, {0, -edge, 10}, {640, 0, 10}},
        {"right edge, wider by the aspect", {0, 0, 0}, {0, 0, 0}, {edge * aspect, 0, 10}, {1280, 360, 10}},
        {"left half-way", {0, 0, 0}, {0, 0, 0}, {-edge * aspect / 2, 0, 10}, {320, 360, 10}},
        {"camera moved: depth is measured from it", {3, 4, -5}, {0, 0, 0}, {3, 4, 5}, {640, 360, 10}},
        {"camera turned right looks along +x", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {640, 360, 10}},
        {"turned right: world -z is on its right", {0, 0, 0}, {0, 90, 0}, {10, 0, -edge * aspect}, {1280, 360, 10}},
        {"camera pitched down sees the ground ahead centred", {0, 10, 0}, {45, 0, 0}, {0, 0, 10}, {640, 360, 10 * std::sqrt(2.f)}},
        {"behind on the axis: negative depth", {0, 0, 0}, {0, 0, 0}, {0, 0, -10}, {640, 360, -10}},
        {"behind and to the right lands mirrored, left", {0, 0, 0}, {0, 0, 0}, {edge * aspect / 2, 0, -10}, {320, 360, -10}},
        {"in the camera's own plane: depth 0, still finite", {0, 0, 0}, {0, 0, 0}, {5, 0, 0}, {NAN, 360, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Camera& cam = makeCamera(c.cameraPosition, c.cameraEuler);
        Vec3 p = cam.worldToScreenPoint(c.world);
        // NaN equals nothing, itself included, so the marker needs isnan; EXPECT_NEAR against it
        // would fail for every result.
        if (std::isnan(c.expected.x)) {
            EXPECT_TRUE(std::isfinite(p.x));
            EXPECT_GT(p.x, 1280.f * 100);
        } else {
            EXPECT_NEAR(p.x, c.expected.x, 0.05f);
        }
        EXPECT_NEAR(p.y, c.expected.y, 0.05f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
        // The camera goes before the next case makes its own; cam is dangling from here on.
        world_.engine().destroyImmediate(cam.object());
    }
}

TEST_F(CameraTest, ScreenSizeAndFieldOfViewSetTheMapping) {
    Screen::setSize(800, 800);
    Camera& cam = makeCamera({0, 0, 0}, {0, 0, 0});
    cam.fieldOfView = 90.f;  // half-height at depth 10 is 10
    // On a square screen both half-extents at depth 10 are 10: x is 400 + 400 * 5 / 10 = 600, y is
    // 400 + 400 * 10 / 10 = 800.
    Vec3 p = cam.worldToScreenPoint({5, 10, 10});
    EXPECT_NEAR(p.x, 600.f, 0.05f);
    EXPECT_NEAR(p.y, 800.f, 0.05f);
}

TEST_F(CameraTest, ScreenPointToRayLeadsBackToThePixel) {
    // Off the origin and turned about all three axes, so a mistake in any one of them moves the
    // pixels. The list includes two opposite corners of the screen.
    Camera& cam = makeCamera({2, 30, -7}, {20, 35, 10});
    const Vec2 pixels[] = {{640, 360}, {0, 0}, {1280, 720}, {100, 650}, {1111, 17}};
    for (Vec2 px : pixels) {
        SCOPED_TRACE(::testing::Message() << "pixel " << px.x << "," << px.y);
        Camera::Ray ray = cam.screenPointToRay(px);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        Vec3 atOrigin = cam.worldToScreenPoint(ray.origin);
        EXPECT_NEAR(atOrigin.z, cam.nearClipPlane, 1e-4f) << "the ray starts on the near plane";
        // The direction has length one, so these are distances in world units from the ray's
        // origin.
        for (float along : {1.f, 50.f, 900.f}) {
            Vec3 p = cam.worldToScreenPoint(ray.origin + ray.direction * along);
            EXPECT_NEAR(p.x, px.x, 0.05f);
            EXPECT_NEAR(p.y, px.y, 0.05f);
            EXPECT_GT(p.z, atOrigin.z);
        }
    }
    Camera::Ray centre = cam.screenPointToRay({640, 360});
    Vec3 fwd = cam.object().forward();
    EXPECT_NEAR(centre.direction.x, fwd.x, 1e-5f);
    EXPECT_NEAR(centre.direction.y, fwd.y, 1e-5f);
    EXPECT_NEAR(centre.direction.z, fwd.z, 1e-5f);
}

// The view is kept while the camera stands still; moved or turned, itself or through a parent,
// the camera maps points as a camera made at its new placement does.
TEST_F(CameraTest, TheViewFollowsTheCameraAsItMoves) {
    auto& rig = world_.engine().createObject("Rig");
    Camera& cam = makeCamera({0, 2, -6}, {10, 0, 0});
    cam.object().setParent(&rig, false);
    const Vec3 point{4, 1, 20};
    // The moves add up: each starts from the placement the last one left. The empty first one
    // checks a view asked for again with nothing changed.
    const std::function<void()> moves[] = {
        [] {},
        [&] { rig.setPosition({30, 0, 5}); },
        [&] { rig.setEulerAngles({0, 40, 0}); },
        [&] { cam.object().setLocalEulerAngles({-5, 15, 3}); },
        [&] { cam.object().setLocalPosition({1, 3, -8}); },
    };
    int step = 0;
    for (const auto& move : moves) {
        SCOPED_TRACE(::testing::Message() << "move " << step++);
        (void)cam.worldToScreenPoint(point);  // the view of the placement before the move
        // The mapping before this makes the camera work out its view for the old placement;
        // without it, a view wrongly kept across the move could go unnoticed.
        move();
        Camera& fresh = makeCamera({0, 0, 0}, {0, 0, 0}, "Fresh");
        // The fresh camera has no parent and takes the world placement directly, so its view does
        // not depend on the rig.
        fresh.object().setPositionAndRotation(cam.object().position(), cam.object().rotation());
        const engine::Mat4 seen = cam.viewMatrix();
        const engine::Mat4 expected = fresh.viewMatrix();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(seen[c][r], expected[c][r], 1e-4f) << "element " << c << "," << r;
        EXPECT_NEAR(cam.worldToScreenPoint(point).z, fresh.worldToScreenPoint(point).z, 1e-3f);
        world_.engine().destroyImmediate(fresh.object());
    }
}

TEST_F(CameraTest, ProjectionMapsNearAndFarToOpenGlDepthRange) {
    Camera& cam = makeCamera({1, 2, 3}, {0, 60, 0});
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = 200.f;
    // Takes a point straight ahead at the given distance through view and projection, then divides
    // by w. With planes at 0.5 and 200, depth 10 gives about 0.905 and depth 20 about 0.955.
    auto ndcDepth = [&](float depth) {
        Vec3 p = cam.object().position() + cam.object().forward() * depth;
        Vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * Vec4(p, 1.f);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(ndcDepth(0.5f), -1.f, 1e-4f);
    EXPECT_NEAR(ndcDepth(200.f), 1.f, 1e-4f);
    EXPECT_LT(ndcDepth(10.f), ndcDepth(20.f)) << "farther points get larger depth";
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& plain = makeCamera({}, {}, "Plain");
    EXPECT_EQ(Camera::main(), &plain) << "without a tagged camera, the first active one";
    // Made after the plain camera, so it can only win by its tag, not by coming first.
    Camera& tagged = makeCamera({}, {}, "Tagged");
    tagged.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(), &plain) << "a disabled camera is not the main one";
    // Enabled again first, so that the inactive object alone rules it out in the next check.
    tagged.setEnabled(true);
    tagged.object().setActive(false);
    EXPECT_EQ(Camera::main(), &plain) << "nor one on an inactive object";
    plain.object().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
